/*
 * Tests the cycle that puts cleaned messes back, using a minimal mess and a logic with a
 * one-second interval. Cleaning a smudge reports work to the logic, which resets its area once the
 * interval has passed with no further work and the player is out of the zone. Tests move the
 * player, switch the tutorial on, or report activity, then run time just short of the interval and
 * just past it.
 */
#include "engine/scene/services/Installer.h"
#include "game/messes/cycle/IPlayerActivityLogic.h"
#include "game/messes/cycle/MessesLogic.h"
#include "game/messes/dirt/DirtsLogic.h"
#include "game/progress/tutorial/ITutorialState.h"
#include "support/EngineTest.h"

namespace fernwick::test {
namespace {

// The cleared flag is the tests' probe: Clean sets it and OnReset takes it back, so a flag that
// has become false again means the logic has reset this smudge.
struct Smudge final : Mess {
    static void Describe(Schema<Smudge>& schema);
    bool IsCleared() const override { return cleared; }
    void OnInitialize() override {}
    void OnReset() override { cleared = false; }
    void Clean() {
        OnWorkStarted(*this);
        // Set between the two events, so whoever hears that work has stopped already sees the
        // smudge as cleared.
        cleared = true;
        OnWorkStopped(*this);
    }

    bool cleared = false;
};
void Smudge::Describe(Schema<Smudge>& schema) { schema.NoSettings(); }

struct SmudgesLogic final : MessesLogic, IPlayerActivityLogic {
    static void Describe(Schema<SmudgesLogic>& schema);
    SmudgesLogic() : MessesLogic({.agesInTutorial = false, .hidesStrays = true}) { _resetInterval = 1; }
    void Awake() override { Manage(GetComponentsInChildren<Smudge>(), areas); }
    // Only counts the calls, so the timer can be tested without anything being spawned.
    void AutoSpawn() override { ++autoSpawns; }
    void ResetAutoSpawnTimer() override { RestartAutoSpawnTimer(); }
    using MessesLogic::Spawn;

    std::vector<DirtByArea> areas;
    int autoSpawns = 0;
};
void SmudgesLogic::Describe(Schema<SmudgesLogic>& schema) { schema.Field("areas", &SmudgesLogic::areas); }

// Binds itself as the tutorial state, so a test can start and stop the tutorial by changing a
// field.
struct SmudgeTutorial final : Installer, ITutorialState {
    static void Describe(Schema<SmudgeTutorial>& schema);
    void InstallBindings(Container& services) override { services.Bind(Ref(*this)).As<ITutorialState>(); }
    bool IsTutorial() const override { return running; }

    bool running = false;
};
void SmudgeTutorial::Describe(Schema<SmudgeTutorial>& schema) { schema.NoSettings(); }

/// Four smudges in the hall, of which two show, and one in no zone. The player is elsewhere.
class AreaCycleTest : public engine::test::EngineTest {
protected:
    // A to D stand at the origin inside the zone, while the player at x = 9 and Stray at x = 20
    // are outside it. The smudge text is passed as an argument, so its braces need no doubling.
    // The short run at the end lets the first two smudges be chosen.
    AreaCycleTest() {
        const std::string smudge =
            R"("components": {"Smudge": {}, "DistanceCheckAgent": {"agentType": "Prop", "collectAreas": true}})";
        scene = Spawn(fmt::format(R"({{"components": {{
                "PersistentUpdateService": {{}}, "PersistentUpdateServiceInstaller": {{"persistentUpdateService": "."}},
                "DistanceCheckSystem": {{}}, "DistanceCheckSystemInstaller": {{"distanceCheckSystem": "."}},
                "SmudgeTutorial": {{}}, "ContentTimerCoordinator": {{}}}},
            "children": {{
                "Zone": {{"prefab": "prefabs/spatial/zone", "scale": 4,
                          "components": {{"DistanceCheckArea": {{"areaZoneType": "Hall"}}}}}},
                "Player": {{"tag": "MainCamera", "position": [9, 0, 0], "components": {{"Camera": {{}},
                            "DistanceCheckAgent": {{"agentType": "Player", "collectAreas": true}}}}}},
                "Other": {{"components": {{"SmudgesLogic": {{}}}}}},
                "Owner": {{"components": {{"SmudgesLogic": {{
                               "areas": [{{"dirtAreaType": "Hall", "minDirtCount": 2, "maxDirtCount": 2}}]}}}},
                           "children": {{"A": {{{0}}}, "B": {{{0}}}, "C": {{{0}}}, "D": {{{0}}},
                                        "Stray": {{"position": [20, 0, 0], {0}}}}}}}}}}})",
                                  smudge));
        logic = scene->Find("Owner")->GetComponent<SmudgesLogic>();
        RunSeconds(0.2f);
    }

    // Inactive objects are left out of the search, so this gives just the smudges on show.
    std::vector<Ref<Smudge>> Shown() const { return logic->GetComponentsInChildren<Smudge>(); }
    Smudge& CleanOne() {
        Smudge& smudge = *Shown().front();
        smudge.Clean();
        return smudge;
    }

    Ref<SceneObject> scene;
    Ref<SmudgesLogic> logic;
};

TEST_F(AreaCycleTest, RefillsWhatWasCleanedAnIntervalAfterTheLastWork) {
    ASSERT_EQ(Shown().size(), 2u);
    const Ref<Smudge> unfinished = Shown().back();
    RunSeconds(2);
    Smudge& cleaned = CleanOne();
    RunSeconds(0.8f);
    // Work on the other smudge 0.8 s after the cleaning restarts the wait. At 1.6 s the cleaned
    // one is still clear; at 1.9 s, 1.1 s after the last work, it has been reset.
    unfinished->OnWorkStopped(*unfinished);
    RunSeconds(0.8f);
    EXPECT_TRUE(cleaned.cleared);

    RunSeconds(0.3f);
    EXPECT_FALSE(cleaned.cleared);
    EXPECT_EQ(Shown().size(), 2u);
    EXPECT_TRUE(unfinished->Owner().IsActive());
}

TEST_F(AreaCycleTest, WaitsForThePlayerToLeave) {
    scene->Find("Player")->SetPosition(Vec3(0));
    const Smudge& cleaned = CleanOne();
    // Twice the interval passes with the player in the hall. The reset is then overdue and comes
    // within 0.1 s of leaving, without a new wait.
    RunSeconds(2);
    EXPECT_TRUE(cleaned.cleared);
    scene->Find("Player")->SetPosition({9, 0, 0});
    RunSeconds(0.1f);
    EXPECT_FALSE(cleaned.cleared);
}

TEST_F(AreaCycleTest, TimeStandsStillInTheTutorial) {
    scene->GetComponent<SmudgeTutorial>()->running = true;
    const Smudge& cleaned = CleanOne();
    RunSeconds(2);
    scene->GetComponent<SmudgeTutorial>()->running = false;
    // The two seconds in the tutorial do not count, so only half of the interval has passed here.
    RunSeconds(0.5f);
    EXPECT_TRUE(cleaned.cleared);
    EXPECT_EQ(logic->autoSpawns, 0);
}

TEST_F(AreaCycleTest, SpawnedMessesOutlastAResetEvenAboveTheTarget) {
    for (Mess* mess : MessByArea::Messes(logic->areas[0].NonActive())) logic->Spawn(*mess);
    EXPECT_EQ(Shown().size(), 4u);
    // Stray lies in no area, so it cannot be spawned.
    EXPECT_THROW(logic->Spawn(*scene->Find("Owner/Stray")->GetComponent<Smudge>()), std::invalid_argument);
    const Smudge& cleaned = CleanOne();
    RunSeconds(1.1f);
    // Three dirty smudges remain, above the target of two. None of them is taken away, and the
    // cleaned one is hidden instead of coming back.
    EXPECT_EQ(Shown().size(), 3u);
    EXPECT_FALSE(cleaned.Owner().IsActive());
}

TEST_F(AreaCycleTest, CleaningInOneFamilyPutsOffAnothersAutoSpawn) {
    RunSeconds(0.6f);
    scene->Find("Other")->GetComponent<SmudgesLogic>()->OnPlayerActivity();
    // This is 1.7 s after the scene was spawned but only 0.9 s after the other family's activity,
    // which restarted this timer; the spawn comes before 1.1 s.
    RunSeconds(0.9f);
    EXPECT_EQ(logic->autoSpawns, 0);
    RunSeconds(0.2f);
    EXPECT_EQ(logic->autoSpawns, 1);
}

}  // namespace
}  // namespace fernwick::test

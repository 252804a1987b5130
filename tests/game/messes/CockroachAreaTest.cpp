/*
 * Puts a bare mess type and its owner through one reset cycle in a hall zone and checks which bugs
 * are out before and after it. The fixture seeds the random numbers, spawns the scene and runs it
 * briefly, so that the owner has made its first choice by the time the test body starts. The test
 * then kills one bug, waits past the reset interval and expects a different outcome depending on
 * how many were out at first.
 */
#include "engine/base/Random.h"
#include "game/messes/cockroaches/CockroachesLogic.h"
#include "support/EngineTest.h"

namespace fernwick::test {
namespace {

struct Bug final : Mess {
    static void Describe(Schema<Bug>& schema);
    bool IsCleared() const override { return killed; }
    void OnInitialize() override {}
    void OnReset() override { killed = false; }
    void Kill() {
        // Whoever hears of the start still finds the bug alive; by the time of the stop,
        // IsCleared() is already true.
        OnWorkStarted(*this);
        killed = true;
        OnWorkStopped(*this);
    }

    bool killed = false;
};
void Bug::Describe(Schema<Bug>& schema) { schema.NoSettings(); }

struct BugsLogic final : MessesLogic {
    static void Describe(Schema<BugsLogic>& schema);
    // The test's wait of 1.3 seconds is measured against this interval of one second.
    BugsLogic() : MessesLogic({}) { _resetInterval = 1; }
    // Inactive bugs are included, because one that is hidden now must still be managed to be
    // brought out later.
    void Awake() override { Manage(GetComponentsInChildren<Bug>(Inactive::Include), areas); }

    std::vector<CockroachByArea> areas;
};
void BugsLogic::Describe(Schema<BugsLogic>& schema) { schema.Field("areas", &BugsLogic::areas); }

/// Three bugs in the hall, of which two to five should run. The player is elsewhere.
class CockroachAreaTest : public engine::test::EngineTest, public testing::WithParamInterface<int> {
protected:
    CockroachAreaTest() {
        // Seeded before Spawn, so that draws made while the scene starts already follow the test's
        // parameter.
        Random::Seed(GetParam());
        const std::string bug =
            R"("components": {"Bug": {}, "DistanceCheckAgent": {"agentType": "Prop", "collectAreas": true}})";
        scene = Spawn(fmt::format(R"({{"components": {{
                "PersistentUpdateService": {{}}, "PersistentUpdateServiceInstaller": {{"persistentUpdateService": "."}},
                "DistanceCheckSystem": {{}}, "DistanceCheckSystemInstaller": {{"distanceCheckSystem": "."}}}},
            "children": {{
                "Zone": {{"prefab": "prefabs/spatial/zone", "scale": 4,
                          "components": {{"DistanceCheckArea": {{"areaZoneType": "Hall"}}}}}},
                "Player": {{"tag": "MainCamera", "position": [9, 0, 0], "components": {{"Camera": {{}},
                            "DistanceCheckAgent": {{"agentType": "Player", "collectAreas": true}}}}}},
                "Owner": {{"components": {{"BugsLogic": {{
                               "areas": [{{"areaType": "Hall", "minSpawnCount": 2, "maxSpawnCount": 5}}]}}}},
                           "children": {{"A": {{{0}}}, "B": {{{0}}}, "C": {{{0}}}}}}}}}}})",
                                  bug));
        logic = scene->Find("Owner")->GetComponent<BugsLogic>();
        RunSeconds(0.2f);
    }
    std::vector<Ref<Bug>> Running() const {
        std::vector<Ref<Bug>> running;
        // Hidden bugs are not returned here, so a bug counts as running when it is both shown and
        // alive.
        for (const Ref<Bug>& bug : logic->GetComponentsInChildren<Bug>()) {
            if (!bug->killed) running.push_back(bug);
        }
        return running;
    }

    Ref<SceneObject> scene;
    Ref<BugsLogic> logic;
};

TEST_P(CockroachAreaTest, StartsWithTwoOrThreeAndAfterAResetKeepsTheLivingAndFillsOnlyUpToTheFewest) {
    const std::vector<Ref<Bug>> first = Running();
    ASSERT_GE(first.size(), 2u);
    ASSERT_LE(first.size(), 3u) << "no more than there are";

    // One killed, and the zone left alone: the living stay, and with two or more left nothing new comes out.
    first.front()->Kill();
    RunSeconds(1.3f);
    EXPECT_FALSE(first.front()->killed) << "alive again";
    // Three out and one killed leaves 2, which meets minSpawnCount; two out leaves 1, so one more
    // must appear.
    if (first.size() == 3) {
        EXPECT_EQ(Running().size(), 2u);
        EXPECT_FALSE(first.front()->Owner().IsActive()) << "back, but hidden";
    } else {
        EXPECT_GE(Running().size(), 2u) << "topped up to the fewest";
    }
    // Starts at 1 because index 0 is the bug that was killed.
    for (size_t i = 1; i < first.size(); ++i) EXPECT_TRUE(first[i]->Owner().IsActive());
}

// Range leaves out its end, so the seeds are 1 to 8.
INSTANTIATE_TEST_SUITE_P(Seeds, CockroachAreaTest, testing::Range(1, 9));

}  // namespace
}  // namespace fernwick::test

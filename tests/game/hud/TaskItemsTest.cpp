/*
 * Follows reward cases from a counted goal to an earned item and on to a completed one, including
 * what survives a restart. A condition counts towards its goal and opens its item, and the logic
 * above them announces it; with advertisements on, the item is then only earned, and its socket
 * holds the reward until an advertisement completes it. The fixture spawns the services first,
 * then two independent cases, and Reload rebuilds both over the same saves. A separate scripted
 * game drives the condition that judges a score at the end of a run.
 */
#include "engine/scene/Scenes.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/grab/sockets/SocketSimple.h"
#include "game/hud/TaskItemParts.h"
#include "game/hud/taskitems/CountedOpenCondition.h"
#include "game/hud/taskitems/IMinigameEnd.h"
#include "game/hud/taskitems/SessionScoreOpenCondition.h"
#include "game/hud/taskitems/TaskItem.h"
#include "game/hud/taskitems/TaskItemLogic.h"
#include "game/player/items/hover/EventHoverable.h"
#include "game/player/world/TaskItemBillboard.h"
#include "game/progress/save/SaveService.h"
#include "game/publisher/OrswayConfig.h"
#include "support/EngineTest.h"

namespace fernwick {
namespace {

/// Counts whenever the test says so.
class TallyCondition final : public CountedOpenCondition {
public:
    static void Describe(Schema<TallyCondition>& schema) { schema.Extends<CountedOpenCondition>(); }

    // Opens the base class's counting step to the tests, which stand in for a real source of
    // events.
    void Tally() { IncrementCount(); }

    // Net number of subscriptions, so it is back at zero only when each subscribe has been matched
    // by one unsubscribe.
    int subscriptions = 0;

private:
    void SubscribeToSource() override { ++subscriptions; }
    void UnsubscribeFromSource() override { --subscriptions; }
};

/// A game whose runs the test plays by hand.
class TestGame final : public Component, public IMinigameEnd {
public:
    static void Describe(Schema<TestGame>& schema) { schema.NoSettings(); }

    Event<>& StoppedEvent() override { return OnStopped; }
    Event<>& CompletedEvent() override { return OnCompleted; }

    Event<> OnStopped;
    Event<> OnCompleted;
    Event<int> OnScore;
};

/// Opens at the end of a run of the test's game that scored ten.
class TenAtTheGame final : public SessionScoreOpenCondition {
public:
    static void Describe(Schema<TenAtTheGame>& schema) {
        schema.Extends<SessionScoreOpenCondition>().Required("game", &TenAtTheGame::_game);
    }

    // The base runs first because IsCompleted is read straight after it. A condition already met
    // returns before binding and so never listens to the game; otherwise the goal is set before
    // the first score can arrive.
    void Initialize() override {
        SessionScoreOpenCondition::Initialize();
        if (IsCompleted()) return;
        SetRequiredScore(10);
        BindSession(_game->OnScore, *_game);
    }

private:
    Ref<TestGame> _game;
};

/// Two cases under one logic, each with its own tally of three.
class TaskItems : public test::EngineTest {
protected:
    TaskItems() {
        // The remote configuration is static and outlives a test. It is put back to defaults here
        // and in the destructor, so a test that turns advertisements off does not affect its
        // neighbours.
        OrswayConfig::RemoteConfig() = {};
        SpawnServices();
    }
    ~TaskItems() override { OrswayConfig::RemoteConfig() = {}; }

    static void SpawnServices() {
        Spawn(R"({"children": {"Core": {"prefab": "scenes/main/core", "children": {"Records": null}},
                               "Save": {"components": {"SaveServiceInstaller": {}}},
                               "Hand": {"components": {"HandsGrabber": {"attachPoint": ".", "handColliderRight": "Palm"},
                                   "HandsColliders": {}, "VRCoreInstaller": {"handsGrabber": ".", "handsColliders": "."}},
                                   "children": {"Palm": {"components": {"SphereCollider": {"radius": 0.05}}}}}}})");
    }

    // Builds one case as a JSON member: the shared parts plus a tally condition aimed at the item
    // beside it. Doubled braces are literal ones for fmt. Case("a") saves its item as "item_a" and
    // its condition as "tally_a", with the goal text "Tally up a".
    static std::string Case(std::string_view name) {
        return fmt::format(R"("{0}": {{"children": {{{1},
            "Condition": {{"components": {{"TallyCondition": {{"taskItemToOpen": "../Item", "requiredCount": 3,
                "conditionDescription": "Tally up {0}", "saveId": "tally_{0}"}}}}}}}}}})",
                           name, TaskItemParts(name, fmt::format("item_{}", name)));
    }

    // The listener is added before the first frames run, so news raised while the cases are set up
    // during those frames would be recorded too. The tests that expect silence after a reload
    // depend on this.
    void SpawnCases() {
        _logicObject = &Spawn(fmt::format(R"({{"components": {{"TaskItemLogic": {{}}}}, "children": {{{}, {}}}}})",
                                          Case("a"), Case("b")));
        _logic = _logicObject->GetComponent<TaskItemLogic>();
        _logic->OnTaskItemCompleted.Add(
            [this](TaskItem& item, const std::string& text) { announced.push_back(item.ObjectName() + ": " + text); });
        RunFrames(2);
    }

    // Starts again over the same saves, services before cases. References taken earlier belong to
    // the old scene, so tests must fetch parts anew through Item, Tally and Part, which look them
    // up under the new logic object.
    void Reload() {
        announced.clear();
        Restart();
        SpawnServices();
        SpawnCases();
    }

    TaskItem& Item(std::string_view name) const {
        return *_logicObject->Find(std::string(name) + "/Item")->GetComponent<TaskItem>();
    }
    TallyCondition& Tally(std::string_view name) const {
        return *_logicObject->Find(std::string(name) + "/Condition")->GetComponent<TallyCondition>();
    }
    SceneObject& Part(std::string_view name, std::string_view part) const {
        return *_logicObject->Find(fmt::format("{}/{}", name, part));
    }
    static SaveService& Save() { return *Scenes::Services().Resolve<SaveService>(); }

    std::vector<std::string> announced;

private:
    SceneObject* _logicObject = nullptr;
    Ref<TaskItemLogic> _logic;
};

TEST_F(TaskItems, TheLabelShowsTheGoalAndItsFillWhileALockedItemIsLookedAt) {
    SpawnCases();
    Tally("a").Tally();
    Part("a", "Look").GetComponent<EventHoverable>()->OnHoverEnter();
    RunFrames();
    EXPECT_TRUE(Part("a", "Label").IsActive());
    EXPECT_EQ(Part("a", "Label/Text").GetComponent<Text>()->GetText(), "Tally up a");
    // One tally out of the required three.
    EXPECT_NEAR(Part("a", "Label/Fill").GetComponent<Image>()->FillAmount(), 1.0f / 3, 1e-5f);
    Part("a", "Look").GetComponent<EventHoverable>()->OnHoverExit();
    RunSeconds(1);
    EXPECT_FALSE(Part("a", "Label").IsActive());
}

TEST_F(TaskItems, MeetingTheGoalEarnsTheItemOnceAndARestartKeepsItEarnedWithoutNews) {
    SpawnCases();
    for (int i = 0; i < 3; ++i) Tally("a").Tally();
    // The news comes within the third Tally call, as no frame has run since.
    EXPECT_EQ(announced, std::vector<std::string>{"a: Tally up a"});
    EXPECT_TRUE(Item("a").IsEarned());
    // Earned is not completed while advertisements are on: the barrier has gone, but the socket
    // still will not release the reward.
    EXPECT_FALSE(Item("a").IsCompleted());
    EXPECT_TRUE(Item("a").CanBeAdUnlocked());
    EXPECT_FALSE(Part("a", "Barrier").IsActive());
    EXPECT_FALSE(Part("a", "Socket").GetComponent<SocketSimple>()->CanUnattach());
    // A condition that has been met drops its subscription.
    EXPECT_EQ(Tally("a").subscriptions, 0);
    EXPECT_FALSE(Item("b").IsEarned());
    EXPECT_TRUE(Part("b", "Barrier").IsActive());

    // An earned item shows no label.
    Part("a", "Look").GetComponent<EventHoverable>()->OnHoverEnter();
    RunFrames();
    EXPECT_FALSE(Part("a", "Label").IsActive());

    // Leaves a partial count in the saves. After the reload it resumes at 1, so two more tallies
    // reach the goal of 3.
    Tally("b").Tally();
    Reload();
    EXPECT_TRUE(announced.empty());
    EXPECT_TRUE(Item("a").IsEarned());
    EXPECT_FALSE(Item("a").IsCompleted());
    EXPECT_FALSE(Part("a", "Barrier").IsActive());
    EXPECT_EQ(Tally("b").CurrentCount(), 1);
    Tally("b").Tally();
    Tally("b").Tally();
    EXPECT_EQ(announced, std::vector<std::string>{"b: Tally up b"});
}

TEST_F(TaskItems, AnAdvertisementUnlocksAnEarnedItemForGoodAndLetsItsSocketGo) {
    SpawnCases();
    for (int i = 0; i < 3; ++i) Tally("a").Tally();
    int completions = 0;
    Item("a").OnCompleted.Add([&] { ++completions; });
    Item("a").UnlockByAd();
    // Completing an item that is already completed does nothing, so the event fires once.
    Item("a").CompleteTask();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(Item("a").IsCompleted());
    EXPECT_TRUE(Part("a", "Socket").GetComponent<SocketSimple>()->CanUnattach());

    Reload();
    EXPECT_TRUE(Item("a").IsCompleted());
    EXPECT_TRUE(Part("a", "Socket").GetComponent<SocketSimple>()->CanUnattach());
    EXPECT_FALSE(Item("b").IsEarned());
    EXPECT_FALSE(Part("b", "Socket").GetComponent<SocketSimple>()->CanUnattach());
}

TEST_F(TaskItems, WithoutAdvertisementsMeetingTheGoalCompletesTheItemWithoutSavingItsOwnId) {
    // Set before the cases are spawned, so that they are set up with it; Reload leaves it alone,
    // so it also holds after the restart.
    OrswayConfig::RemoteConfig().unlockTaskItemsWithAd = false;
    SpawnCases();
    for (int i = 0; i < 3; ++i) Tally("a").Tally();
    EXPECT_EQ(announced.size(), 1u);
    EXPECT_TRUE(Item("a").IsCompleted());
    EXPECT_FALSE(Item("a").CanBeAdUnlocked());
    // Nothing is stored under the item's own id. That it is still completed after the reload
    // therefore rests on what was saved for its condition.
    EXPECT_FALSE(Save().IsTaskItemCompleted("item_a"));
    EXPECT_FALSE(Save().IsTaskItemAdMigrationDone());

    Reload();
    EXPECT_TRUE(Item("a").IsCompleted());
    EXPECT_TRUE(announced.empty());
}

TEST_F(TaskItems, ConditionsMetBeforeTheAdvertisementsCameKeepTheirItemsUnlocked) {
    // Saves as they stand when goals were reached before any migration: one condition marked
    // complete, the other with only a count, 5 against a goal of 3.
    Save().MarkConditionCompleted("tally_a");
    Save().SetConditionCount("tally_b", 5);
    SpawnCases();
    EXPECT_TRUE(Save().IsTaskItemAdMigrationDone());
    EXPECT_TRUE(Item("a").IsCompleted());
    // A count saved past the goal opens its item at set-up, but not through the migration, and says nothing.
    EXPECT_TRUE(Item("b").IsEarned());
    EXPECT_FALSE(Item("b").IsCompleted());
    EXPECT_TRUE(announced.empty());

    // The migration is already marked done, so a condition marked complete afterwards no longer
    // completes its item on the next start.
    Save().MarkConditionCompleted("tally_b");
    Reload();
    EXPECT_FALSE(Item("b").IsCompleted());
}

TEST_F(TaskItems, AGameScoreOpensItsItemOnlyWhenARunEndsAtTheGoal) {
    std::string cases = Case("b");
    // Swaps the tally condition for the scored one by editing the text. The searched words must
    // match what Case writes: a failed find gives npos, and replace would throw std::out_of_range.
    cases.replace(cases.find("TallyCondition"), std::string_view("TallyCondition").size(), "TenAtTheGame");
    // The goal of ten is set in code, so the count makes way for the required "game" reference.
    // From b/Condition, "../../Game" leads to the game directly under the logic object.
    cases.replace(cases.find(R"("requiredCount": 3)"), std::string_view(R"("requiredCount": 3)").size(),
                  R"("game": "../../Game")");
    SceneObject& logic = Spawn(fmt::format(
        R"({{"components": {{"TaskItemLogic": {{}}}}, "children": {{"Game": {{"components": {{"TestGame": {{}}}}}}, {}}}}})",
        cases));
    RunFrames(2);
    TestGame& runs = *logic.Find("Game")->GetComponent<TestGame>();
    TenAtTheGame& score = *logic.Find("b/Condition")->GetComponent<TenAtTheGame>();
    TaskItem& item = *logic.Find("b/Item")->GetComponent<TaskItem>();

    // Past the goal in mid-run: progress stops at 1 and the item stays shut.
    runs.OnScore(12);
    EXPECT_FLOAT_EQ(score.Progress(), 1);
    EXPECT_FALSE(item.IsEarned()) << "not before the run ends";
    // The score falls back and the run ends at 9, so the earlier 12 earns nothing: the last score
    // counts, not the best.
    runs.OnScore(0);
    runs.OnScore(9);
    runs.OnStopped();
    EXPECT_FALSE(item.IsEarned());
    EXPECT_FLOAT_EQ(score.Progress(), 0.9f) << "the last total stays on the label";
    // Exactly ten is enough, and this run ends through the other event, OnCompleted.
    runs.OnScore(10);
    runs.OnCompleted();
    EXPECT_TRUE(item.IsEarned());
    EXPECT_TRUE(Save().IsConditionCompleted("tally_b"));
    EXPECT_FALSE(runs.OnScore.HasListeners()) << "it listens no longer";
    EXPECT_FALSE(runs.OnStopped.HasListeners());
}

}  // namespace
}  // namespace fernwick

/*
 * Follows the waitress on her round through GarconJobOnBarmen, GarconFromBarmen, GarconJob and
 * GarconToBarmen, and through what upsets it: a knocked tray, drinks taken away, a stumble. The
 * tests wait for a state, act on the tray or its drinks, and check where she goes next. The tray
 * is found through her PickupHoldModule, the drinks through the tray's ServTray, and a reaction
 * still to come through her GarconModule. The states depend on one another, since the same tray is
 * carried from one to the next.
 */
#include "../GuestsTest.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/guests/waiter/ActorGarconStates.h"
#include "game/guests/waiter/GarconModule.h"
#include "game/props/trays/ServItem.h"
#include "game/props/trays/ServTray.h"
#include "support/AllocationCounter.h"

namespace fernwick {
namespace {

/// A bar at the origin and a table 5 m away, each with the waiter's point before it and a serving spot on it; a tray
/// and glasses in the pool; the waitress at the bar.
class WaiterTest : public GuestsTest {
protected:
    // The %s is swapped for one more component before the text is parsed: a PickupPoolingItem for
    // glasses from the pool, a PickupItem for the old glass. The text never serves as an fmt
    // format, so its braces stay single.
    static constexpr std::string_view Glass = R"({"layer": "Pickups", "components": {
        "RigidBody": {"mass": 0.3}, "CylinderCollider": {"radius": 0.03, "height": 0.1, "center": [0, 0.05, 0]},
        "Pickup": {}, "ObjectActivityController": {}, "ServItem": {"bottomPoint": "Foot"}, %s},
        "children": {"Foot": {}}})";

    /// Four places to serve and four to collect onto.
    static constexpr std::string_view Tray = R"({"layer": "Pickups", "components": {
        "RigidBody": {"mass": 0.6}, "CylinderCollider": {"radius": 0.18, "height": 0.02, "center": [0, 0.01, 0]},
        "Pickup": {}, "ObjectActivityController": {},
        "PickupPoolingItem": {"itemType": "Tray", "poolingItemCount": {"countOfEachItem": 0, "maxCountOfEachItem": 2,
                                                                      "instantiateExtraItems": true}},
        "ServTray": {"servContainer": "Items", "servContainerStatic": "Collected",
                     "servPoints": ["Items/A", "Items/B", "Items/C", "Items/D"],
                     "servStaticPoints": ["Collected/A", "Collected/B", "Collected/C", "Collected/D"]}},
      "children": {
        "Items": {"children": {"A": {"position": [0.07, 0.02, 0.07]}, "B": {"position": [-0.07, 0.02, 0.07]},
                               "C": {"position": [-0.07, 0.02, -0.07]}, "D": {"position": [0.07, 0.02, -0.07]}}},
        "Collected": {"children": {"A": {"position": [0.09, 0.02, 0]}, "B": {"position": [0, 0.02, 0.09]},
                                   "C": {"position": [-0.09, 0.02, 0]}, "D": {"position": [0, 0.02, -0.09]}}}}})";

    // With 0 she does not trip, which keeps the round regular for the other tests; the value goes
    // to the state of her Table activity. The spots lie on the furniture: the bar's box is centred
    // at 0.55 and 1.1 high, so its top is at 1.1, and the table's top is at 0.37 + 0.375 = 0.745,
    // just under its spot at 0.75.
    explicit WaiterTest(float stumbleProcent = 0)
        : GuestsTest(
              R"({"typePointsPack": [{"pointType": "GarconOnBarmen", "points": ["AtBar"]},
                                     {"pointType": "GarconJob", "points": ["AtTable"]},
                                     {"pointType": "GarconOnBarmenJobServ", "points": ["BarSpot"]},
                                     {"pointType": "GarconJobServ", "points": ["TableSpot"]}]},
                  "ServPointLogic": {"actorWorldPoints": "."}, "ServPointLogicInstaller": {"servPointLogic": "."})",
              R"({"AtBar": {"position": [0, 0, 0]}, "AtTable": {"position": [5, 0, 0]},
                  "BarSpot": {"position": [0, 1.1, 0.7], "components": {"ServPoint": {"detectServableRadius": 0.25}}},
                  "TableSpot": {"position": [5, 0.75, 0.7], "components": {"ServPoint": {"detectServableRadius": 0.25}}},
                  "Bar": {"position": [0, 0.55, 0.8], "components": {"BoxCollider": {"size": [1.5, 1.1, 0.5]}}},
                  "Table": {"position": [5, 0.37, 0.8], "components": {"BoxCollider": {"size": [1, 0.75, 0.6]}}}})",
              Pool()) {
        waitress = Spawn(fmt::format(R"({{"prefab": "prefabs/guests/staff#waitress",
            "children": {{"Activities": {{"children": {{"Table": {{"components": {{"ActorGarconJobState": {{
                "stumbleProcent": {}}}}}}}}}}}}}}})",
                                     stumbleProcent))
                       .GetComponent<Actor>()
                       .Get();
        RunFrames();
    }

    // Static, because it is called for an argument of the base constructor, before this fixture's
    // own members exist.
    static std::string Pool() {
        const auto glass = [](std::string_view type) {
            std::string text(Glass);
            // A count of 0 with extra items allowed means that the pool starts empty and makes
            // glasses as they are asked for.
            text.replace(text.find("%s"), 2,
                         fmt::format(R"("PickupPoolingItem": {{"itemType": "{}", "poolingItemCount": {{
                             "countOfEachItem": 0, "maxCountOfEachItem": 6, "instantiateExtraItems": true}}}})",
                                     type));
            return text;
        };
        return fmt::format(R"({{"templates": [{}, {}, {}]}})", Tray, glass("ServedBeer"), glass("ServedCocktail"));
    }

    // Stands about 5 cm from TableSpot, well within its detection radius of 0.25 m, so she finds
    // it there. It belongs to no pool.
    ServItem& OldGlassOnTheTable() {
        std::string text(Glass);
        text.replace(text.find("%s"), 2, R"("PickupItem": {"pickup": "."})");
        SceneObject& glass = Spawn(text);
        glass.SetPosition({5.05f, 0.75f, 0.72f});
        return *glass.GetComponent<ServItem>();
    }

    // Null once her hand is empty. A test that follows a tray after it has been dropped must keep
    // its own Ref from before.
    Ref<ServTray> TrayInHand() const {
        const Ref<PickupPoolingItem> item =
            waitress->GetModule<PickupHoldModule>()->ItemAt(*waitress->Owner().Find("Body/TrayPoint"));
        return item ? item->GetComponent<ServTray>() : nullptr;
    }
    int State() const { return StateOf(*waitress); }
    bool RunUntilState(ActorStates state, float seconds) {
        return RunUntil([&] { return State() == int(state); }, seconds);
    }

    Actor* waitress = nullptr;
};

TEST_F(WaiterTest, SheBringsOneToThreeDrinksToTheTableLeavesThemThereAndTakesWhatStoodThereBackToTheBar) {
    ServItem& old = OldGlassOnTheTable();
    RunSeconds(0.5f);
    ASSERT_EQ(State(), int(ActorStates::GarconJobOnBarmen));
    ASSERT_TRUE(RunUntilState(ActorStates::GarconFromBarmen, 5));
    const Ref<ServTray> tray = TrayInHand();
    ASSERT_TRUE(tray);
    // Kept as a list of its own, since the tray's list changes when she serves.
    const std::vector<Ref<IServable>> brought = tray->ServItems();
    EXPECT_GE(brought.size(), 1u);
    EXPECT_LE(brought.size(), 3u);

    ASSERT_TRUE(RunUntilState(ActorStates::GarconJob, 20));
    ASSERT_TRUE(RunUntilState(ActorStates::GarconToBarmen, 8));
    for (const Ref<IServable>& drink : brought) {
        ASSERT_TRUE(drink);
        // IsServed tells whether an item is on a tray, so it is false for drinks set down on the
        // table and true for the old glass she has picked up.
        EXPECT_FALSE(static_cast<ServItem&>(*drink).IsServed()) << "left on the table";
        EXPECT_LT(FlatDistance(drink->Transform().Position(), {5, 0, 0.7f}), 0.3f);
    }
    EXPECT_EQ(tray->ServItems().size(), 1u) << "only the old glass, never what she has just brought";
    EXPECT_TRUE(old.IsServed());
    // Collected items hang under the static container, apart from the drinks still to be served.
    EXPECT_EQ(old.Owner().Parent(), &tray->ServContainerStatic());

    ASSERT_TRUE(RunUntilState(ActorStates::GarconJobOnBarmen, 20));
    // The hand-over at the bar takes a while after the state starts, so the old glass is looked at
    // only later.
    RunSeconds(1.5f);
    EXPECT_FALSE(old.Owner().IsActive()) << "handed in at the bar";
    EXPECT_EQ(TrayInHand(), tray) << "the same tray, from state to state";
}

TEST_F(WaiterTest, HandingHerTraysLoadOverAtTheTableAndAtTheBarTakesNoNewMemoryOnceSheKnowsTheRound) {
    // What she sets down on the table in one round, she takes back to the bar in the next.
    OldGlassOnTheTable();
    // From the state's start until the tray's load has gone over and its container is back on the tray: at the table
    // she gathers what stood there meanwhile.
    const auto handOver = [&](ActorStates state) {
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a lambda
        // returning a count cannot do.
        EXPECT_TRUE(RunUntilState(state, 30));
        const Ref<ServTray> tray = TrayInHand();
        size_t count = 0;
        bool left = false;
        // The container is off the tray while the load goes over. With frames on, on, off, off,
        // on, the loop stops at the fifth, having counted four. Without a tray it does not run at
        // all, and the check on left fails instead of a null being used. The cap of 300 frames
        // ends a hand-over that never finishes.
        for (int frame = 0; frame < 300 && tray; ++frame) {
            const bool away = tray->ServContainer().Parent() != &tray->Owner();
            if (left && !away) break;
            left |= away;
            // Made anew for each frame, so that only RunFrames is measured and not the test's own
            // checks.
            const test::AllocationCounter allocations;
            RunFrames();
            count += allocations.Count();
        }
        EXPECT_TRUE(left) << "handed over";
        return count;
    };
    // The first rounds fill the pools of glasses and meet their contacts.
    for (int round = 0; round < 3; ++round) {
        // The calls follow the order of her round. She is at the bar when spawned, but the first
        // wait is for the table, so that first stay is not measured.
        handOver(ActorStates::GarconJob);
        handOver(ActorStates::GarconJobOnBarmen);
    }
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(handOver(ActorStates::GarconJob), 0u) << "at the table, round " << round;
        EXPECT_EQ(handOver(ActorStates::GarconJobOnBarmen), 0u) << "at the bar, round " << round;
    }
    ASSERT_TRUE(RunUntilState(ActorStates::GarconFromBarmen, 10));
    // Rounds with an empty tray would allocate nothing either; this shows that there was a load to
    // hand over.
    EXPECT_GE(TrayInHand()->ServItems().size(), 1u) << "still serving";
}

TEST_F(WaiterTest, AKnockOnHerTrayDropsItWithTheDrinksAndSheReactsASecondLaterOrAtOnceInHerNextState) {
    ASSERT_TRUE(RunUntilState(ActorStates::GarconFromBarmen, 5));
    const Ref<ServTray> tray = TrayInHand();
    ASSERT_TRUE(tray);
    const std::vector<Ref<IServable>> drinks = tray->ServItems();
    // The drop happens within this call: the checks on her hand, the tray and the drinks follow
    // without a frame. Only her reaction is put off, by a second, so she still walks at 0.9 s and
    // has reacted by 1.1 s.
    tray->ReceiveHitImpulse({0, 0, 0.5f}, tray->Owner().Position());
    EXPECT_FALSE(TrayInHand()) << "out of her hand";
    EXPECT_TRUE(tray->ServItems().empty());
    for (const Ref<IServable>& drink : drinks) EXPECT_FALSE(static_cast<ServItem&>(*drink).IsServed());
    EXPECT_TRUE(waitress->GetModule<GarconModule>()->IsTrayKnockoutReactionPending());
    RunSeconds(0.9f);
    EXPECT_EQ(State(), int(ActorStates::GarconFromBarmen));
    RunSeconds(0.2f);
    EXPECT_NE(State(), int(ActorStates::GarconFromBarmen)) << "she reacts";
    EXPECT_FALSE(waitress->GetModule<GarconModule>()->IsTrayKnockoutReactionPending());

    // Knocked again as her walk ends: her next state reacts as it starts.
    ASSERT_TRUE(RunUntilState(ActorStates::GarconFromBarmen, 40));
    RunSeconds(0.5f);
    ASSERT_TRUE(TrayInHand());
    TrayInHand()->ReceiveHitImpulse({0, 0, 0.5f}, TrayInHand()->Owner().Position());
    RunSeconds(0.3f);
    // Only 0.3 s after the knock the second is not yet up, so a reaction now can come only from
    // the next state's start. GarconJob would be next on an undisturbed round.
    Machine(*waitress).NextActicityState();
    EXPECT_NE(State(), int(ActorStates::GarconJob)) << "reacting at once";
    EXPECT_FALSE(waitress->GetModule<GarconModule>()->IsTrayKnockoutReactionPending());
}

TEST_F(WaiterTest, TheLastDrinkTakenOffHerTrayMakesHerReactButNotOnHerWayBack) {
    ASSERT_TRUE(RunUntilState(ActorStates::GarconFromBarmen, 5));
    const Ref<ServTray> tray = TrayInHand();
    ASSERT_TRUE(tray);
    // Loops over a copy, because each OnPreGrab takes its drink off the tray and so changes the
    // list being read. The call stands in for a hand grabbing the glass.
    for (const Ref<IServable>& drink : std::vector(tray->ServItems())) {
        drink->Transform().GetComponent<Pickup>()->OnPreGrab();
    }
    EXPECT_TRUE(tray->ServItems().empty());
    RunSeconds(1.1f);
    EXPECT_NE(State(), int(ActorStates::GarconFromBarmen));

    // The same emptying on the way back must leave her state alone and no reaction pending, even
    // after the second in which she would have reacted before.
    ASSERT_TRUE(RunUntilState(ActorStates::GarconToBarmen, 60));
    const Ref<ServTray> back = TrayInHand();
    ASSERT_TRUE(back);
    for (const Ref<IServable>& item : std::vector(back->ServItems())) {
        item->Transform().GetComponent<Pickup>()->OnPreGrab();
    }
    RunSeconds(1.1f);
    EXPECT_EQ(State(), int(ActorStates::GarconToBarmen));
    EXPECT_FALSE(waitress->GetModule<GarconModule>()->IsTrayKnockoutReactionPending());
}

class StumblingWaiterTest : public WaiterTest {
protected:
    // At 100 percent the stumble is certain, so the test needs no luck with the draw.
    StumblingWaiterTest() : WaiterTest(100) {}
};

TEST_F(StumblingWaiterTest, FourSecondsAfterTheTableSheTripsDropsHerTrayAndGoesBackToTheBarWhenUnseen) {
    ASSERT_TRUE(RunUntilState(ActorStates::GarconToBarmen, 30));
    ASSERT_TRUE(TrayInHand());
    RunSeconds(3.8f);
    EXPECT_EQ(State(), int(ActorStates::GarconToBarmen));
    // Still walking at 3.8 s and tripping by 4.2 s puts the fall at about 4 s after she leaves the
    // table.
    ASSERT_TRUE(RunUntilState(ActorStates::GarconStumble, 0.4f));
    RunFrames(2);
    EXPECT_FALSE(TrayInHand()) << "dropped";
    RunSeconds(14);
    EXPECT_EQ(State(), int(ActorStates::GarconStumble)) << "fending them off";
    // She stays in the stumble for more than 14 s and must leave it within the next 3.
    EXPECT_TRUE(RunUntil([&] { return State() != int(ActorStates::GarconStumble); }, 3));
    EXPECT_TRUE(RunUntilState(ActorStates::GarconJobOnBarmen, 30)) << "back to the bar";
}

}  // namespace
}  // namespace fernwick

/*
 * Tosses bills from a money pack and checks the count, the bills' way out of the pool and back,
 * and which guests cheer. Each bill that leaves raises OnMoneySlide, whether or not the pool had
 * one to show, so the count and the bills in sight can differ. A guest is told through
 * NotifyActors, which either puts its state machine into the cheering state or prolongs a cheer
 * already going. Bills switch themselves off about three seconds after leaving, and tests that
 * look for active ones wait that long between tosses.
 */
#include "game/actors/framework/Actor.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/weapons/WeaponsTest.h"
#include "game/weapons/money/IMoneyReaction.h"
#include "game/weapons/money/MoneyPack.h"
#include "game/weapons/money/MoneySingle.h"

namespace fernwick {
namespace {

using namespace engine::test;

/// Cheers, which is all that these tests need of it.
class CheeringState final : public StateBase, public IMoneyReaction {
public:
    static void Describe(Schema<CheeringState>& schema) { schema.Extends<StateBase>(); }
    ActorStates StateID() const override { return ActorStates::MoneyReaction; }
    // Called in place of a new start when the guest is already cheering, so the two counters tell
    // the cases apart.
    void RefreshReactionTimer() override { ++refreshed; }

    int started = 0;
    int refreshed = 0;

private:
    void OnStartState() override { ++started; }
};

// The state a guest begins in, and the one the tests put it back to after a cheer.
class Loitering final : public StateBase {
public:
    static void Describe(Schema<Loitering>& schema) { schema.Extends<StateBase>(); }
    ActorStates StateID() const override { return ActorStates::Idle; }

private:
    void OnStartState() override {}
};

/// A pack at the origin with two bills in the pool, and a guest that can be stood anywhere.
class MoneyPackTest : public WeaponsTest {
protected:
    MoneyPackTest() {
        // No bill is made ahead, and the pool stops at two although extra ones are allowed.
        Spawn(R"({"components": {"PickupPoolingInstaller": {"pooling": "."}, "PickupPooling": {
            "templates": [{"prefab": "prefabs/props/bill", "components": {"PickupPoolingItem": {"poolingItemCount": {
                "countOfEachItem": 0, "maxCountOfEachItem": 2, "instantiateExtraItems": true}}}}]}}})");
        Spawn(R"({"components": {"ActorsContainerInstaller": {"actorsContainer": "."}, "ActorsContainer": {}},
            "children": {"Guest": {"components": {"ObjectContext": {}, "Actor": {"moveableTransform": "Body"},
                "StateMachineModule": {"firstState": "States:Loitering"}},
                "children": {"States": {"components": {"Loitering": {}, "CheeringState": {}}}, "Body": {}}}}})");
        pack = Spawn(R"({"position": [0, 1, 0], "components": {"RigidBody": {"kinematic": true},
            "MoneyPack": {"moneySingleType": "MoneySingle", "spawnSingleMoneyForceMul": 0.01,
                          "topMoneySpawnPoint": "Top", "bottomMoneySpawnPoint": "Bottom"}},
            "children": {"Top": {"position": [0, 0.03, 0]}, "Bottom": {}}})")
                   .GetComponent<MoneyPack>();
        guest = FindComponents<Actor>().at(0);
        cheer = guest->Owner().GetComponentInChildren<CheeringState>();
        pack->OnMoneySlide.Add([this] { ++slid; });
        RunSeconds(0.1f);
    }
    /// Stands the guest there, facing along `facing` (degrees about the vertical).
    void Stand(Vec3 at, float facing) {
        // Moves Body, which the actor names as its moveable transform, and not the guest's own
        // object.
        guest->MoveableTransform().SetPosition(at);
        guest->MoveableTransform().SetRotation(Euler(0, facing, 0));
    }
    bool Cheers() const { return guest->GetModule<StateMachineModule>()->IsState(ActorStates::MoneyReaction); }
    void BackToLoitering() const { guest->GetModule<StateMachineModule>()->ChangeState(ActorStates::Idle); }

    Ref<MoneyPack> pack;
    Ref<Actor> guest;
    Ref<CheeringState> cheer;
    int slid = 0;
};

TEST_F(MoneyPackTest, AGuestCheersWithinTwoMetresOnTheFloorFacingTheOriginWithTheMoneyComingItsWay) {
    const Vec3 origin{0, 1, 0};
    struct Case {
        const char* what;
        Vec3 at;
        float facing;
        Vec3 direction;
        bool cheers;
    };
    // Distance is measured flat, which is why the guest at y 4 cheers: it is 3 m above the origin
    // and 3.6 m off in a straight line, but 2 m across the floor. Exactly 2 m still counts. The
    // steep direction (0, 3, 1) flattens to +Z, while a zero one has no way to go and moves
    // nobody.
    for (const Case& c :
         {Case{"2 m off, facing the wad", {0, 0, 2}, 180, {0, 0, 1}, true},
          Case{"2 m off and 3 m up", {0, 4, 2}, 180, {0, 0, 1}, true},
          Case{"2.01 m off", {0, 0, 2.01f}, 180, {0, 0, 1}, false},
          Case{"its back to the wad", {0, 0, 1.5f}, 0, {0, 0, 1}, false},
          Case{"the money goes elsewhere", {0, 0, 1.5f}, 180, {1, 0, 0}, false},
          Case{"steeply up its way still counts flat", {0, 0, 1.5f}, 180, Normalized(Vec3{0, 3, 1}), true},
          Case{"no direction", {0, 0, 1.5f}, 180, {0, 0, 0}, false}}) {
        Stand(c.at, c.facing);
        pack->NotifyActors(origin, c.direction);
        EXPECT_EQ(Cheers(), c.cheers) << c.what;
        // A cheer left over from one row would make the next row look as if it cheered too.
        BackToLoitering();
    }
}

TEST_F(MoneyPackTest, AFurtherBillKeepsACheerGoingRatherThanStartingItAgain) {
    Stand({0, 0, 1}, 180);
    pack->NotifyActors({0, 1, 0}, {0, 0, 1});
    pack->NotifyActors({0, 1, 0}, {0, 0, 1});
    pack->NotifyActors({0, 1, 0}, {0, 0, 1});
    EXPECT_EQ(cheer->started, 1);
    EXPECT_EQ(cheer->refreshed, 2);
}

TEST_F(MoneyPackTest, TossingTwiceGivesOneStreamAndAnEmptyPoolStillCountsEveryBill) {
    pack->StartTossing();
    pack->StartTossing();
    RunSeconds(0.05f);
    EXPECT_EQ(slid, 1) << "the first at once";
    RunSeconds(1.0f);
    // At 1.05 s, bills have left at 0, 0.3, 0.6 and 0.9 s. A second stream would have doubled
    // that.
    EXPECT_EQ(slid, 4) << "then one every 0.3 s";
    int out = 0;
    // Active bills are the ones out of the pool; one that has gone back is switched off.
    for (const Ref<MoneySingle>& bill : FindComponents<MoneySingle>()) out += bill->Owner().IsActive() ? 1 : 0;
    EXPECT_EQ(out, 2) << "the pool has no more";
    pack->StopTossing();
    RunSeconds(1.0f);
    EXPECT_EQ(slid, 4) << "stopped at once";
    RunSeconds(2.1f);
    for (const Ref<MoneySingle>& bill : FindComponents<MoneySingle>()) EXPECT_FALSE(bill->Owner().IsActive());
}

// A bill touches nothing as it leaves the wad, and everything again a moment later, even when the guest who tossed it
// puts the pack away at once: else it fell through the floor and out of the club.
TEST_F(MoneyPackTest, ABillTouchesThingsAgainAMomentOutEvenWithThePackPutAwayAtOnce) {
    for (const bool putAway : {false, true}) {
        SCOPED_TRACE(putAway ? "the pack put away" : "the pack held on");
        // Each pass begins with the pack out, whatever the one before did with it.
        pack->Owner().SetActive(true);
        pack->StartTossing();
        RunSeconds(0.05f);
        pack->StopTossing();
        Ref<MoneySingle> bill;
        for (const Ref<MoneySingle>& single : FindComponents<MoneySingle>()) {
            if (single->Owner().IsActive()) bill = single;
        }
        ASSERT_TRUE(bill);
        EXPECT_FALSE(bill->Rigidbody()->DetectsCollisions()) << "leaving the wad";
        // From here the pack no longer updates, so the bill has to get its collisions back without
        // the pack's help.
        if (putAway) pack->Owner().SetActive(false);
        RunSeconds(0.1f);
        EXPECT_TRUE(bill->Rigidbody()->DetectsCollisions());
        // The bill must be gone before the next pass, which takes an active bill to be its own.
        RunSeconds(3.1f);
        ASSERT_FALSE(bill->Owner().IsActive()) << "gone back to the pool";
    }
}

// A ball rolled across the pack brushes a bill off it. One lying on it and switched off, as a bottle that breaks on the
// pack is hidden far beneath the floor, went away without a brush: measured to where it went, its touch flung a bill
// off at 175 m/s, through the counter and the floor.
TEST_F(MoneyPackTest, ABallRolledAcrossThePackFlicksABillAndOneSwitchedOffOnItNone) {
    // Stands 5 m from the fixture's pack and is counted apart from it. Its top is at y 1.02, so a
    // ball of radius 0.05 rests on it with its centre at 1.07. It reaches from x 4.7 to 5.3: a
    // ball put at 4.75 starts on the near end, and at 5.4 it has left the far one.
    const Ref<MoneyPack> lying = Spawn(R"({"position": [5, 1, 0], "components": {"RigidBody": {"kinematic": true},
        "BoxCollider": {"size": [0.6, 0.04, 0.3]},
        "MoneyPack": {"moneySingleType": "MoneySingle", "spawnSingleMoneyForceMul": 0.01, "spawnMoneyMask": ["Pickups"],
                      "topMoneySpawnPoint": "Top", "bottomMoneySpawnPoint": "Bottom"}},
        "children": {"Top": {"position": [0, 0.03, 0]}, "Bottom": {}}})")
                                     .GetComponent<MoneyPack>();
    int flicked = 0;
    lying->OnMoneySlide.Add([&] { ++flicked; });
    const auto ball = [&](float x) -> RigidBody& {
        return *Spawn(fmt::format(R"({{"layer": "Pickups", "position": [{}, 1.07, 0], "components": {{
            "RigidBody": {{"mass": 0.2}}, "SphereCollider": {{"radius": 0.05}}}}}})",
                                  x))
                    .GetComponent<RigidBody>();
    };

    RigidBody& rolled = ball(4.75f);
    // Lets the ball settle on the pack, so that it rolls off from a lasting touch.
    RunSeconds(0.2f);
    rolled.SetVelocity({1.5f, 0, 0});
    ASSERT_TRUE(RunUntil([&] { return rolled.Position().x > 5.4f; }, 2));
    RunSeconds(0.2f);
    EXPECT_EQ(flicked, 1) << "rolled off its far end";
    rolled.Owner().Destroy();
    // Time for the flicked bill to go back, since the last check wants none active.
    RunSeconds(3.2f);

    RigidBody& lain = ball(5);
    RunSeconds(0.5f);
    // Moved first and switched off after, so the touch ends with the ball already 51 m below the
    // pack.
    lain.Owner().SetPosition({5, -50, 0});
    lain.Owner().SetActive(false);
    RunSeconds(0.3f);
    EXPECT_EQ(flicked, 1);
    for (const Ref<MoneySingle>& single : FindComponents<MoneySingle>()) EXPECT_FALSE(single->Owner().IsActive());
}

}  // namespace
}  // namespace fernwick

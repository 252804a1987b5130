#include <set>

#include "engine/navigation/AvoidanceAgent.h"
#include "game/actors/body/health/HealthContainer.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/guests/fights/ActorShotState.h"
#include "game/guests/going/ActorIdleState.h"
#include "game/guests/messes/ActorStartVomitState.h"
#include "game/guests/points/ActorWorldPoints.h"
#include "game/messes/dirt/Dirt.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/progress/income/IncomeLogic.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// The evening's guests as the night wears on them.
class NightOut : public PlayTest {
protected:
    NightOut() : PlayTest(InputMode::Touch, Crowd::In) {}

    /// Until `done` holds, for `seconds` at most, waits at the first of `spots`, or at another once a guest who walks
    /// comes through the one where it stands, looking at `look` again from there. Guests do not steer round the
    /// player, and one whose way runs through it shoves it aside: a player sees that coming and steps out of the way.
    bool WaitOutOfTheWay(std::initializer_list<Vec3> spots, const std::function<Vec3()>& look,
                         const std::function<bool()>& done, float seconds) {
        Vec3 spot = *spots.begin();
        return player.WaitUntil(
            [&] {
                if (done()) return true;
                if (!IsInTheWay(spot)) return false;
                for (const Vec3& other : spots) {
                    if (IsInTheWay(other)) continue;
                    spot = other;
                    (void)player.WalkTo(spot, 0.1f);
                    player.LookAt(look());
                    break;
                }
                return done();
            },
            seconds);
    }

    /// Whether a guest is on its way through the spot, and not far off.
    static bool IsInTheWay(Vec3 spot) {
        constexpr float Range = 3;
        constexpr float Clearance = 1;
        for (const Ref<Actor>& guest : Player::Find("Guests").GetComponentsInChildren<Actor>()) {
            const Ref<LocomotionAnimatorModule> walk = guest->GetModule<LocomotionAnimatorModule>();
            if (!walk || !walk->IsMoving() || !walk->Target() || FlatDistance(Feet(*guest), spot) > Range) continue;
            if (FlatDistance(ClosestPointOnSegment(spot, Feet(*guest), walk->Target()->Position()), spot) < Clearance)
                return true;
        }
        return false;
    }

    /// Keeps a few metres behind the guest, so that it is in view and heard.
    void Follow(Actor& guest) {
        const Vec3 body = guest.MoveableTransform().Position();
        if (FlatDistance(player.Position(), body) > 4) player.PlaceAt(body + Vec3(-2, 0, -2), 45);
    }
};

TEST_F(NightOut, BillStandsAMomentAfterHisBeerAndThenGoesToBeSick) {
    Actor& bill = Guest("Bill");
    StateMachineModule& machine = Machine(bill);
    player.PlaceAt({3, 0, -5}, 90);
    // Through his talk and his beer to the moment after it.
    ASSERT_TRUE(player.WaitUntil(
        [&] {
            Follow(bill);
            return machine.IsState(ActorStates::Idle);
        },
        150));
    ASSERT_TRUE(machine.CurrentState().As<ActorIdleState>());
    const Vec3 stood = bill.MoveableTransform().Position();
    player.Wait(0.3f);
    EXPECT_TRUE(machine.IsState(ActorStates::Idle)) << "he stands a moment";
    EXPECT_LT(FlatDistance(bill.MoveableTransform().Position(), stood), 0.05f) << "on the spot";
    ASSERT_TRUE(player.WaitUntil([&] { return machine.IsState(ActorStates::StartVomit); }, 1));

    const auto& vomit = *bill.Owner().Find("Activities/Vomit")->GetComponent<ActorStartVomitState>();
    ASSERT_TRUE(player.WaitUntil([&] { return vomit.TargetDirt() && vomit.TargetDirt()->IsInitialized(); }, 20));
    const Ref<Dirt> stain = vomit.TargetDirt();
    // From along the bar, where nobody dances in between.
    const Vec3 feet = bill.MoveableTransform().Position();
    player.PlaceAt(feet + Vec3(0.9f, 0, -1.5f));
    player.LookAt(feet + Vec3(0, 0.7f, 0));
    player.Wait(1.5f);
    Player::TakePicture("bill_is_sick");
    ASSERT_TRUE(player.WaitUntil([&] { return !machine.IsState(ActorStates::StartVomit); }, 6));

    const int paid = Get<IncomeLogic>().GetCount(IncomeType::DirtCleanVomit);
    player.PlaceAt(stain->Owner().Position() + Vec3(0, 0, -1.05f));
    player.Mop(*stain);
    EXPECT_TRUE(player.WaitUntil([&] { return stain->IsCleared(); }, 2));
    EXPECT_TRUE(
        player.WaitUntil([&] { return Get<IncomeLogic>().GetCount(IncomeType::DirtCleanVomit) == paid + 1; }, 2));
}

TEST_F(NightOut, KnockedOutByABottleHankGetsUpAndThrowsOneBackThenFightsHisOwnWayAgain) {
    Actor& hank = Guest("Hank");
    StateMachineModule& machine = Machine(hank);
    HealthContainer& health = *player.Body().GetComponent<HealthContainer>();
    // Between two bar stools, on the floor: a player put on a stool's seat looks at the beer over the bar's edge.
    player.PlaceAt({6.0f, 0, -3.2f}, 0);
    const SceneObject& beer = Player::Find("Props/Hall/Beer1");
    player.LookAt(beer);
    player.Wait(0.3f);
    player.Press(Verb::Grab);
    player.Wait(0.6f);
    const Ref<Pickup> held = Get<IHeldItemProvider>().TryGetHeldComponent<Pickup>();
    ASSERT_TRUE(held && &held->Owner() == &beer) << "the beer is in hand";
    // A beer on the head, from a step away.
    const SceneObject& head = *hank.Owner().Find("Body/**/Head");
    const Vec3 feet = hank.MoveableTransform().Position();
    player.PlaceAt(feet + Vec3(-1.2f, 0, -1.2f), 45);
    const auto aim = [&] { return head.Position() + Vec3(0, 0.04f, 0); };
    player.LookAt(aim());
    player.Wait(0.2f);
    const Ref<SceneObject> aimed = player.ThrowAt(aim);
    EXPECT_TRUE(aimed && aimed->IsChildOf(hank.Owner()))
        << "the crosshair was on " << (aimed ? aimed->Path() : "nothing");
    ASSERT_TRUE(player.WaitUntil([&] { return machine.IsState(ActorStates::Knockout); }, 2));
    // Out cold on the floor he is nobody that walkers keep off where he stood, until he is on his feet again.
    const AvoidanceAgent& agent = *hank.Owner().Find("Body")->GetComponent<AvoidanceAgent>();
    EXPECT_FALSE(agent.IsEnabled());

    // He gets up and, rather than come at the player, takes a bottle or a glass to throw.
    ASSERT_TRUE(player.WaitUntil([&] { return machine.IsState(ActorStates::Standup); }, 12));
    ASSERT_TRUE(player.WaitUntil([&] { return !machine.IsState(ActorStates::Standup); }, 4));
    EXPECT_TRUE(agent.IsEnabled());
    ASSERT_TRUE(machine.IsState(ActorStates::Throw)) << "not " << machine.CurrentStateID();
    // The player waits for it a few steps off, on the hall's side of him, out of the way of whoever walks past.
    const Vec3 up = hank.MoveableTransform().Position();
    const std::initializer_list<Vec3> spots{up + Vec3(-2.4f, 0, 0.3f), up + Vec3(-2.3f, 0, 1.1f),
                                            up + Vec3(-2.3f, 0, -0.5f)};
    const auto chest = [&] { return head.Position() + Vec3(0, -0.3f, 0); };
    player.PlaceAt(*spots.begin(), 90);
    player.LookAt(chest());
    SceneObject& hand = *hank.Owner().Find("Body/**/RightHold");
    Ref<PickupPoolingItem> item;
    ASSERT_TRUE(WaitOutOfTheWay(
        spots, chest, [&] { return (item = hank.GetModule<PickupHoldModule>()->ItemAt(hand)) != nullptr; }, 3));
    player.LookAt(chest());
    ASSERT_TRUE(WaitOutOfTheWay(
        spots, chest, [&] { return Distance(item->Owner().Position(), hand.Position()) > 0.7f; }, 3));
    Player::TakePicture("hank_throws_one_back");
    ASSERT_TRUE(player.WaitUntil([&] { return health.CurrentHealth() < health.MaxHealth(); }, 4)) << "and it hits";

    // That done, his next fight with the player is his own again: he is one of the toughs with a pistol.
    ASSERT_TRUE(player.WaitUntil([&] { return !machine.IsState(ActorStates::Throw); }, 3));
    EXPECT_TRUE(machine.FightState().As<ActorShotState>());
}

// Hemmed in at the counter by three who stand there, Bill cannot get to where he is going. Rather than walk on the
// spot for the rest of the evening, he gives that walk up and gets on with what comes next.
TEST_F(NightOut, BillHemmedInAtTheBarGivesUpTheWalkAndGetsOnWithHisEvening) {
    Actor& bill = Guest("Bill");
    StateMachineModule& machine = Machine(bill);
    const Vec3 corner{6.55f, 0, -2.6f};
    for (const auto& [name, at] :
         {std::pair{"Rosa", Vec3(6.55f, 0, -2.05f)}, std::pair{"Ada", Vec3(6.1f, 0, -2.25f)},
          std::pair{"Buck", Vec3(6.1f, 0, -2.95f)}, std::pair{"Hank", Vec3(6.55f, 0, -3.15f)}}) {
        Actor& guest = Guest(name);
        Machine(guest).SetEnabled(false);
        guest.Owner().SetWorldPose({at, LookRotation(Flat(corner - at))});
    }
    bill.Owner().SetWorldPose({corner, Euler(0, 270, 0)});
    player.PlaceAt({3, 0, -2.6f}, 90);
    player.Wait(0.5f);
    // Off to watch somewhere in the hall, as his evening sends him.
    machine.SetActivityStateIndex(4);
    machine.CurrentActicityState();
    ASSERT_TRUE(machine.IsState(ActorStates::GoToObservePoint));
    ASSERT_TRUE(Get<ActorWorldPoints>().HeldPoint(bill)) << "the place he is going to";
    player.LookAt(corner + Vec3(0, 1, 0));

    float walking = 0, longestWalk = 0;
    std::set<int> went;
    const float step = 0.25f;
    for (float second = 0; second < 60; second += step) {
        player.Wait(step);
        const int state = machine.CurrentStateID();
        went.insert(state);
        const bool walks = state == int(ActorStates::GoToObservePoint) || state == int(ActorStates::GoToTypePoint) ||
                           state == int(ActorStates::ReturnToFirstState);
        walking = walks ? walking + step : 0;
        longestWalk = Max(longestWalk, walking);
        if (second == 10) Player::TakePicture("bill_hemmed_in");
    }
    const Vec3 feet = Feet(bill);
    EXPECT_LT(FlatDistance(feet, corner), 0.5f) << "still hemmed in, at " << feet.x << ", " << feet.z;
    EXPECT_LT(longestWalk, 25) << "seconds on one walk";
    EXPECT_GE(went.size(), 3u) << "he went on from one activity to the next";
}

// Kev, hemmed in at the same counter, is sent off to what he does at a place: a chair, the toilet, a sink, a spot on
// the dance floor. He gives the walk up rather than wait on it all evening, does not do there what he went for from
// where he stands, and lets the place go: he never holds it again while he stands hemmed in, so another guest can have
// it.
TEST_F(NightOut, KevHemmedInAtTheBarGivesUpTheWalkToEachPlaceAndLetsThePlaceGo) {
    Actor& kev = Guest("Kev");
    StateMachineModule& machine = Machine(kev);
    ActorWorldPoints& points = Get<ActorWorldPoints>();
    // The rest of the evening stands still where it is, holding no place, so that every place he is sent to is free
    // and nobody walking by jostles those round him out of the way.
    for (const Ref<Actor>& guest : Player::Find("Guests").GetComponentsInChildren<Actor>()) {
        if (guest.Get() == &kev) continue;
        Machine(*guest).SetEnabled(false);
        points.ReleasePoint(*guest);
    }
    const Vec3 corner{6.55f, 0, -2.6f};
    player.PlaceAt({3, 0, -2.6f}, 90);
    player.LookAt(corner + Vec3(0, 1, 0));
    // Each as it stands in his evening's list of activities.
    for (const auto& [index, state] :
         {std::pair{4, ActorStates::SitdownSideToChair}, std::pair{7, ActorStates::StartPoop},
          std::pair{8, ActorStates::HandsWashing}, std::pair{11, ActorStates::GoToTypePoint}}) {
        SCOPED_TRACE(testing::Message() << "state " << int(state));
        kev.Owner().SetWorldPose({corner, Euler(0, 270, 0)});
        // Five stand round him in a half ring, shoulder to shoulder, with the counter at his back; put back each time,
        // since those he presses against step aside a little.
        // One who lies on the floor that evening, or sits, stays where he is: the next one stands there instead.
        std::vector<std::string_view> ring = {"Rosa", "Ada", "Howard", "Buck", "Hank", "Nina", "Bill", "Olga"};
        for (int i = 0; i < 5; ++i) {
            const float angle = 45 * DegToRad * float(i);
            const Vec3 at = corner + Vec3(-std::sin(angle), 0, -std::cos(angle)) * 0.65f;
            while (!ring.empty()) {
                Actor& guest = Guest(ring.front());
                ring.erase(ring.begin());
                guest.Owner().SetWorldPose({at, LookRotation(Flat(corner - at))});
                if (FlatDistance(Feet(guest), at) < 0.05f) break;
            }
        }
        player.Wait(0.5f);
        machine.SetActivityStateIndex(index);
        machine.CurrentActicityState();
        player.Wait(0.5f);
        ASSERT_TRUE(machine.IsState(state));
        const Ref<SceneObject> place = points.HeldPoint(kev);
        ASSERT_TRUE(place) << "the place he is going to";

        // On his way until he gives up, and then ten seconds more, in which he must not take the place again.
        float walking = 0, since = 0;
        std::optional<Vec3> gaveUpAt;
        bool heldAgain = false;
        while (walking < 40 && since < 10) {
            player.Wait(0.25f);
            if (!gaveUpAt && machine.IsState(state)) {
                walking += 0.25f;
                EXPECT_FALSE(kev.GetTemp(ActorTempValues::IsSeated)) << "sat down far from the seat";
                continue;
            }
            if (!gaveUpAt) {
                gaveUpAt = Feet(kev);
                if (state == ActorStates::SitdownSideToChair) Player::TakePicture("kev_gave_up_the_chair");
            }
            since += 0.25f;
            heldAgain = heldAgain || points.HeldPoint(kev) == place;
        }
        if (!gaveUpAt) {
            ADD_FAILURE() << "still on his way after " << walking << " s";
            continue;
        }
        EXPECT_LT(FlatDistance(*gaveUpAt, corner), 0.6f) << "he got out, and was not hemmed in";
        EXPECT_LT(walking, 30) << "seconds on the walk";
        EXPECT_FALSE(heldAgain) << "he held " << place->Path() << " again from where he stands";
    }
}

}  // namespace
}  // namespace fernwick::test

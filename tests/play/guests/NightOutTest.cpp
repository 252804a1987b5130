#include <map>
#include <set>

#include "engine/navigation/AvoidanceAgent.h"
#include "game/actors/body/health/HealthContainer.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/boss/monitor/PlayerActivityMonitor.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/guests/dancers/ActorStripGirlIdleState.h"
#include "game/guests/fights/ActorShotState.h"
#include "game/guests/going/ActorIdleState.h"
#include "game/guests/idle/IdleStateBase.h"
#include "game/guests/messes/ActorStainStateBase.h"
#include "game/guests/messes/ActorStartVomitState.h"
#include "game/guests/points/ActorWorldPoints.h"
#include "game/guests/stage/PlayerPerformanceReactionLogic.h"
#include "game/messes/dirt/Dirt.h"
#include "game/messes/dirt/DirtsLogic.h"
#include "game/messes/graffiti/GraffityLogic.h"
#include "game/player/camera/CameraService.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/player/movement/PlayerMovement.h"
#include "game/progress/income/IncomeLogic.h"
#include "game/publisher/Orsway.h"
#include "game/vip/event/VipPoleDanceBossEvent.h"
#include "game/vip/minigame/VipTargetMinigame.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"
#include "play/support/Stains.h"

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

    /// The counter's corner, where a guest with the counter at its back and five round it cannot get out.
    static constexpr Vec3 Corner{6.55f, 0, -2.6f};

    /// What came of a walk that a guest hemmed in at the corner was sent on.
    struct GaveUp {
        std::optional<Vec3> at;  ///< Where it stood as it left the state; none while it is still on its way.
        float walking = 0;       ///< Seconds it was on its way.
        bool heldAgain = false;  ///< Whether it held the place again, standing, in the ten seconds after.
    };

    /// The rest of the evening stands still where it is, holding no place, so that every place the guest is sent to is
    /// free and nobody walking by jostles those round it out of the way: what each was doing stops, and nothing sends
    /// it on to something else. One who was hemmed in before is put back where it was at the start, out of the way.
    void HoldTheRestStill(Actor& guest) {
        ActorWorldPoints& points = Get<ActorWorldPoints>();
        for (const Ref<Actor>& other : Player::Find("Guests").GetComponentsInChildren<Actor>()) {
            if (other.Get() == &guest) continue;
            StateMachineModule& machine = Machine(*other);
            machine.SetEnabled(false);
            machine.LockState();
            if (const Ref<LocomotionAnimatorModule> walk = other->GetModule<LocomotionAnimatorModule>()) walk->Stop();
            points.ReleasePoint(*other);
            if (const auto was = _startedAt.find(other.Get()); was != _startedAt.end()) {
                other->Owner().SetWorldPose(was->second);
                _startedAt.erase(was);
            }
        }
        Machine(guest).UnlockState();
        Machine(guest).SetEnabled(true);
        _startedAt.emplace(&guest, guest.Owner().WorldPose());
    }

    /// Five stand round the guest at the corner in a half ring, shoulder to shoulder, with the counter at its back; put
    /// back each time, since those it presses against step aside a little. One who lies on the floor that evening, or
    /// sits, stays where he is: the next one stands there instead. The guest is put in last, to be sent on at once.
    /// False when the guest itself lies or sits that evening and cannot be put there.
    bool HemIn(Actor& guest) {
        std::vector<std::string_view> ring = {"Rosa", "Ada", "Howard", "Buck", "Hank", "Nina", "Bill", "Olga"};
        std::erase(ring, guest.Owner().Name());
        for (int i = 0; i < 5; ++i) {
            const float angle = 45 * DegToRad * float(i);
            const Vec3 at = Corner + Vec3(-std::sin(angle), 0, -std::cos(angle)) * 0.65f;
            while (!ring.empty()) {
                Actor& other = Guest(ring.front());
                ring.erase(ring.begin());
                if (PutAt(other, at, LookRotation(Flat(Corner - at)))) break;
            }
        }
        player.Wait(0.5f);
        // Last, and sent on at once: a guest stopped in the middle of a walk takes it as over and does there what it
        // walked for, as the billiard player, stopped on his way to the table, strikes from where he stands.
        guest.GetModule<LocomotionAnimatorModule>()->Stop();
        return PutAt(guest, Corner, Euler(0, 270, 0));
    }

    /// Hems the guest in, then sends it to the activity at `index` of its evening's list, which must be `state`, and
    /// returns the place it holds; none when it cannot be hemmed in.
    Ref<SceneObject> HemInAndSend(Actor& guest, int index, ActorStates state) {
        if (!HemIn(guest)) return nullptr;
        StateMachineModule& machine = Machine(guest);
        machine.SetActivityStateIndex(index);
        machine.CurrentActicityState();
        player.Wait(0.5f);
        EXPECT_TRUE(machine.IsState(state)) << "in " << machine.CurrentStateID();
        return machine.IsState(state) ? Get<ActorWorldPoints>().HeldPoint(guest) : nullptr;
    }

    /// On its way until it leaves the state, for 40 s at most, and then ten seconds more, in which it must not hold
    /// `place` again where it stands; `onTheWay` is looked at every quarter second that it is still on its way.
    GaveUp WatchItGiveUp(Actor& guest, ActorStates state, const Ref<SceneObject>& place,
                         const std::function<void()>& onTheWay = {}) {
        StateMachineModule& machine = Machine(guest);
        ActorWorldPoints& points = Get<ActorWorldPoints>();
        GaveUp result;
        float since = 0;
        while (result.walking < 40 && since < 10) {
            player.Wait(0.25f);
            if (!result.at && machine.IsState(state)) {
                result.walking += 0.25f;
                if (onTheWay) onTheWay();
                continue;
            }
            if (!result.at) result.at = Feet(guest);
            since += 0.25f;
            // Walking there again, from the next activity, is another walk; held while it stands is what must not be.
            const bool walks = guest.GetModule<LocomotionAnimatorModule>()->IsMoving();
            result.heldAgain = result.heldAgain || (!walks && points.HeldPoint(guest) == place);
        }
        return result;
    }

    /// Seconds that the guest stays in `state`, 40 at most; `each` is called every quarter second of them.
    float SecondsIn(Actor& guest, ActorStates state, const std::function<void()>& each = {}) {
        float seconds = 0;
        while (seconds < 40 && Machine(guest).IsState(state)) {
            player.Wait(0.25f);
            seconds += 0.25f;
            if (each) each();
        }
        return seconds;
    }

    /// Seconds until the guest, once it has set off, has stood still for two; none when it is still on its way after
    /// 40, or when `going` no longer holds first.
    std::optional<float> UntilItStandsStill(
        Actor& guest, const std::function<bool()>& going = [] { return true; }) {
        const Ref<LocomotionAnimatorModule> walk = guest.GetModule<LocomotionAnimatorModule>();
        float seconds = 0, still = 0;
        bool walked = false;
        while (seconds < 40 && going()) {
            player.Wait(0.25f);
            seconds += 0.25f;
            walked = walked || walk->IsMoving();
            still = walked && !walk->IsMoving() ? still + 0.25f : 0;
            if (still >= 2) return seconds;
        }
        return std::nullopt;
    }

    /// From the VIP room's sofa, as a player starts its show at the stand; false if it does not start.
    bool StartTheVipShow() {
        player.PlaceAt({13.9f, 0, 5.4f}, 40);
        player.LookAt({10, 1, 8});
        player.Wait(0.3f);
        player.LookAt(Player::Find("Minigames/Vip/Button/Plate"));
        const Ref<VipPoleDanceBossEvent> show =
            Player::Find("Minigames/Vip/Event").GetComponent<VipPoleDanceBossEvent>();
        return player.WaitUntil([&] { return show->IsPlaying(); }, 12);
    }

    /// Where those who may stand in the ring stand before they do, to go back to.
    using Stood = std::vector<std::pair<Ref<Actor>, Pose>>;
    static Stood WhereTheRingStands() {
        Stood stood;
        for (const std::string_view name : {"Rosa", "Ada", "Howard", "Buck", "Hank", "Nina", "Bill", "Olga"}) {
            Actor& other = Guest(name);
            stood.emplace_back(&other, Pose{Feet(other), other.Owner().Rotation()});
        }
        return stood;
    }

    /// Those round the corner go back to where they stood, and leave the way out open.
    static void LetOut(const Stood& stood) {
        for (const auto& [other, pose] : stood) {
            if (FlatDistance(Feet(*other), Corner) < 1) PutAt(*other, pose.position, pose.rotation);
        }
    }

    /// Each free stain of the kind that lies within reach of the corner, where one hemmed in there could get to it, is
    /// held by one of those who stand still elsewhere, as though on the way to it, so that the one the guest makes
    /// for lies beyond the ring.
    static void HoldTheStainsNearTheCorner(DirtType type) {
        ActorWorldPoints& points = Get<ActorWorldPoints>();
        std::vector<std::string_view> holders = {"Dora", "Milo", "Trixie", "Rex", "Lola", "Stella", "Vince", "Gus"};
        for (const Ref<Dirt>& dirt : Get<DirtsLogic>().GetAllNonActiveDirts()) {
            if (dirt->GetDirtType() != type || FlatDistance(dirt->Owner().Position(), Corner) > 2.5f) continue;
            if (holders.empty() || points.IsPointBussy(&dirt->Owner())) continue;
            points.TakePoint(Guest(holders.back()), dirt->Owner());
            holders.pop_back();
        }
    }

    /// The hall's only wall to spray shows from the start; it is taken back, as its area does when it comes round.
    static void TakeBackTheHallsWall() {
        const Ref<Graffity> wall = Player::Find("Graffiti/Hall/Tag1").GetComponent<Graffity>();
        for (const GraffityByArea& area : Get<GraffityLogic>().GraffityByAreas()) {
            if (std::ranges::count(area.Active(), Ref<Mess>(*wall))) const_cast<GraffityByArea&>(area).Reclaim(*wall);
        }
        wall->SetShown(false);
    }

private:
    std::map<Actor*, Pose> _startedAt;  ///< Where each guest hemmed in so far stood before it was.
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
        // Held to the spot: what each was doing stops, and nothing sends it on. On some evenings Hank stands talking
        // as the set-up begins, and when the talk ended, he went off to be sick and left Bill a way out.
        Actor& guest = Guest(name);
        Machine(guest).SetEnabled(false);
        Machine(guest).LockState();
        guest.GetModule<LocomotionAnimatorModule>()->Stop();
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

// Iggy, dumped tonight, lies down to cry in his corner straight after he has stood about there. Hemmed in at the
// counter on his way back to it, he gives the walk up and goes on with his evening, but does not lie down where he is
// kept, which would have him lie there, across the way, for the rest of the evening.
TEST_F(NightOut, IggyHemmedInOnHisWayToHisCornerDoesNotLieDownToCryShortOfIt) {
    Actor& iggy = Guest("Iggy");
    StateMachineModule& machine = Machine(iggy);
    HoldTheRestStill(iggy);
    machine.StateChancesOverride()[ActorStates::ActorLiesCries] = 1;
    const Vec3 corner = machine.IdleState().As<IdleStateBase>()->TargetPoint()->Position();
    ASSERT_GT(FlatDistance(corner, Corner), 3) << "his corner is not the counter's";
    std::vector<std::string_view> ring = {"Rosa", "Ada", "Howard", "Buck", "Hank", "Nina", "Bill", "Olga"};
    for (int i = 0; i < 5; ++i) {
        const float angle = 45 * DegToRad * float(i);
        const Vec3 at = Corner + Vec3(-std::sin(angle), 0, -std::cos(angle)) * 0.65f;
        while (!ring.empty()) {
            Actor& other = Guest(ring.front());
            ring.erase(ring.begin());
            if (PutAt(other, at, LookRotation(Flat(Corner - at)))) break;
        }
    }
    player.PlaceAt({3, 0, -2.6f}, 90);
    player.Wait(0.5f);
    // Only his body is put there: his corner stays where it is.
    iggy.GetModule<LocomotionAnimatorModule>()->Stop();
    iggy.MoveableTransform().SetWorldPose({Corner, Euler(0, 270, 0)});
    machine.SetActivityStateIndex(8);
    machine.ChangeState(ActorStates::ReturnToFirstState);
    player.LookAt(Corner + Vec3(0, 1, 0));

    bool gaveUp = false;
    std::optional<Vec3> layDown;
    for (float second = 0; second < 40; second += 0.25f) {
        player.Wait(0.25f);
        gaveUp = gaveUp || !machine.IsState(ActorStates::ReturnToFirstState);
        if (machine.IsState(ActorStates::ActorLiesCries) && !layDown) layDown = Feet(iggy);
        if (second == 20) Player::TakePicture("iggy_hemmed_in_on_his_way_home");
    }
    EXPECT_TRUE(gaveUp) << "he gave the walk up";
    EXPECT_LT(FlatDistance(Feet(iggy), Corner), 0.8f) << "hemmed in all along";
    EXPECT_FALSE(layDown) << "lay down to cry at " << layDown->x << ", " << layDown->z << ", "
                          << FlatDistance(*layDown, corner) << " m from his corner";
}

// Kev, hemmed in at the same counter, is sent off to what he does at a place: a chair, the toilet, a sink, a spot on
// the dance floor. He gives the walk up rather than wait on it all evening, does not do there what he went for from
// where he stands, and lets the place go: he never holds it again while he stands hemmed in, so another guest can have
// it.
TEST_F(NightOut, KevHemmedInAtTheBarGivesUpTheWalkToEachPlaceAndLetsThePlaceGo) {
    Actor& kev = Guest("Kev");
    HoldTheRestStill(kev);
    player.PlaceAt({3, 0, -2.6f}, 90);
    player.LookAt(Corner + Vec3(0, 1, 0));
    // Each as it stands in his evening's list of activities.
    for (const auto& [index, state] :
         {std::pair{4, ActorStates::SitdownSideToChair}, std::pair{7, ActorStates::StartPoop},
          std::pair{8, ActorStates::HandsWashing}, std::pair{11, ActorStates::GoToTypePoint}}) {
        SCOPED_TRACE(testing::Message() << "state " << int(state));
        const Ref<SceneObject> place = HemInAndSend(kev, index, state);
        ASSERT_TRUE(place) << "the place he is going to";
        const GaveUp gaveUp = WatchItGiveUp(kev, state, place, [&] {
            EXPECT_FALSE(kev.GetTemp(ActorTempValues::IsSeated)) << "sat down far from the seat";
        });
        if (!gaveUp.at) {
            ADD_FAILURE() << "still on his way after " << gaveUp.walking << " s";
            continue;
        }
        if (state == ActorStates::SitdownSideToChair) Player::TakePicture("kev_gave_up_the_chair");
        EXPECT_LT(FlatDistance(*gaveUp.at, Corner), 0.6f) << "he got out, and was not hemmed in";
        EXPECT_LT(gaveUp.walking, 30) << "seconds on the walk";
        EXPECT_FALSE(gaveUp.heldAgain) << "he held " << place->Path() << " again from where he stands";
    }
}

/// Who may be sent, in turn, to do one thing: a guest and where the thing stands in its evening's list of activities.
/// The first of them that can be put at the counter that evening is.
struct Errand {
    ActorStates state;
    std::vector<std::pair<std::string_view, int>> guests;
};

// Guests hemmed in at the counter on their way to what they do at a place give the walk up as Kev does, and do not do
// it from where they stand: a smoker sent to the smoking room or to set a bin alight, a painter to a wall, a feeder
// and a teaser to the shark's glass, a fan to the front of the stage, and the games room's regular, come out to the
// bar, to the darts line, the board and the lane.
TEST_F(NightOut, GuestsHemmedInAtTheBarGiveUpTheWalkToWhatTheyWentForAndGoOn) {
    player.PlaceAt({3, 0, -2.6f}, 90);
    player.LookAt(Corner + Vec3(0, 1, 0));
    for (const Errand& errand :
         {Errand{ActorStates::SmokeInSmokeRoom, {{"Nico", 1}, {"Iggy", 3}}},
          Errand{ActorStates::StartGraffity, {{"Buck", 4}}}, Errand{ActorStates::StartFire, {{"Buck", 8}}},
          Errand{ActorStates::SharkFeed, {{"Kev", 9}, {"Frida", 6}, {"Nina", 4}}},
          Errand{ActorStates::FunOfShark, {{"Walt", 5}, {"Frida", 7}, {"Nina", 5}}},
          Errand{ActorStates::MusiciansSupport, {{"Pia", 3}, {"Gus", 3}}}, Errand{ActorStates::DartsShot, {{"Dex", 2}}},
          Errand{ActorStates::DartsCollectDrotics, {{"Dex", 3}}}, Errand{ActorStates::BowlingShot, {{"Dex", 5}}},
          Errand{ActorStates::BilliardistJerk, {{"Mick", 2}}},
          Errand{ActorStates::BilliardistHitBall, {{"Mick", 1}}}}) {
        const ActorStates state = errand.state;
        SCOPED_TRACE(testing::Message() << "state " << int(state));
        Actor* sent = nullptr;
        Ref<SceneObject> place;
        for (const auto& [name, index] : errand.guests) {
            sent = &Guest(name);
            HoldTheRestStill(*sent);
            if (state == ActorStates::StartGraffity) TakeBackTheHallsWall();
            if ((place = HemInAndSend(*sent, index, state))) break;
        }
        if (!place) {
            ADD_FAILURE() << "nobody to send, or no place to go to: " << sent->Owner().Name() << " at "
                          << FlatDistance(Feet(*sent), Corner) << " m from the corner, in "
                          << Machine(*sent).CurrentStateID();
            continue;
        }
        Actor& guest = *sent;
        const GaveUp gaveUp = WatchItGiveUp(guest, state, place);
        SCOPED_TRACE(testing::Message() << guest.Owner().Name() << " left for " << Machine(guest).CurrentStateID()
                                        << " after " << gaveUp.walking << " s, going to " << place->Path());
        if (!gaveUp.at) {
            ADD_FAILURE() << "still on the way after " << gaveUp.walking << " s";
            continue;
        }
        EXPECT_LT(FlatDistance(*gaveUp.at, Corner), 0.6f) << "got out, and was not hemmed in";
        EXPECT_LT(gaveUp.walking, 30) << "seconds on the walk";
        EXPECT_FALSE(gaveUp.heldAgain) << "held " << place->Path() << " again from where it stands";
    }
}

// One who has to be sick, or worse, and is hemmed in at the counter on the way to a quiet spot cannot hold it any
// longer than the walk is given: the mess is made where the guest stands, among those who kept it there.
TEST_F(NightOut, GuestsHemmedInAtTheBarOnTheirWayToMakeAMessMakeItWhereTheyStand) {
    player.PlaceAt({3, 0, -2.6f}, 90);
    player.LookAt(Corner + Vec3(0, 1, 0));
    for (const auto& [errand, type] :
         {std::pair{Errand{ActorStates::StartVomit, {{"Zed", 3}, {"Bruno", 3}}}, DirtType::Vomit},
          std::pair{Errand{ActorStates::StartUrina, {{"Walt", 3}}}, DirtType::Urina},
          std::pair{Errand{ActorStates::StartShit, {{"Theo", 5}}}, DirtType::Shit}}) {
        const ActorStates state = errand.state;
        SCOPED_TRACE(testing::Message() << "state " << int(state));
        Actor* sent = nullptr;
        Ref<SceneObject> place;
        for (const auto& [name, index] : errand.guests) {
            sent = &Guest(name);
            HoldTheRestStill(*sent);
            // The guests keep to the hall, and on some evenings the club has dirtied each of its spots for this mess
            // already, which leaves none to make it on.
            BareTheHall(type);
            HoldTheStainsNearTheCorner(type);
            if ((place = HemInAndSend(*sent, index, state))) break;
        }
        if (!place) {
            ADD_FAILURE() << "nobody to send, or no free stain to make: " << sent->Owner().Name() << " at "
                          << FlatDistance(Feet(*sent), Corner) << " m from the corner, in "
                          << Machine(*sent).CurrentStateID();
            continue;
        }
        Actor& guest = *sent;
        const Ref<ActorStainStateBase> maker = Machine(guest).CurrentState().As<ActorStainStateBase>();
        ASSERT_TRUE(maker);
        const Ref<Dirt> stain = maker->TargetDirt();
        ASSERT_TRUE(stain);
        const Vec3 lay = stain->Owner().Position();
        float waited = 0;
        while (waited < 40 && !stain->IsInitialized()) {
            player.Wait(0.25f);
            waited += 0.25f;
        }
        if (!stain->IsInitialized()) {
            ADD_FAILURE() << guest.Owner().Name() << " still on the way after " << waited << " s";
            continue;
        }
        if (state == ActorStates::StartVomit) {
            player.Wait(1);
            Player::TakePicture("sick_where_he_stands");
        }
        EXPECT_LT(waited, 30) << "seconds before the mess";
        EXPECT_LT(FlatDistance(Feet(guest), Corner), 0.6f) << "got out, and was not hemmed in";
        EXPECT_LT(FlatDistance(stain->Owner().Position(), Feet(guest)), 1.25f) << "the mess is not where it stands";
        EXPECT_GT(FlatDistance(stain->Owner().Position(), lay), 0.5f) << "it got to where the stain lay";
        EXPECT_TRUE(player.WaitUntil([&] { return !Machine(guest).IsState(state); }, 30)) << "and then goes on";
    }
}

// Nico feels sick once he has got to where he watches from. Hemmed in on his way there, he gives the walk up and goes
// on to that as to any next activity: being sick takes him to a quiet spot of its own, and once those round him step
// back he walks there and is sick on that spot, rather than where he was kept.
TEST_F(NightOut, NicoHemmedInOnHisWayToWatchGoesToBeSickOnASpotOfItsOwnOnceLetOut) {
    player.PlaceAt({3, 0, -2.6f}, 90);
    player.LookAt(Corner + Vec3(0, 1, 0));
    Actor& nico = Guest("Nico");
    HoldTheRestStill(nico);
    const Stood stood = WhereTheRingStands();
    StateMachineModule& machine = Machine(nico);
    machine.StateChancesOverride()[ActorStates::ActorAfterObservePointReachedState] = 1;
    const Ref<SceneObject> place = HemInAndSend(nico, 2, ActorStates::GoToObservePoint);
    ASSERT_TRUE(place) << "the place he is going to watch from";
    float walking = 0;
    while (walking < 40 && !machine.IsState(ActorStates::StartVomit)) {
        player.Wait(0.25f);
        walking += 0.25f;
    }
    ASSERT_TRUE(machine.IsState(ActorStates::StartVomit)) << "still in " << machine.CurrentStateID();
    EXPECT_LT(walking, 30) << "seconds on the walk";
    EXPECT_LT(FlatDistance(Feet(nico), Corner), 0.6f) << "he got out, and was not hemmed in";
    const Ref<ActorStainStateBase> maker = machine.CurrentState().As<ActorStainStateBase>();
    ASSERT_TRUE(maker);
    const Ref<Dirt> stain = maker->TargetDirt();
    ASSERT_TRUE(stain) << "a spot to be sick on";
    EXPECT_FALSE(stain->IsInitialized()) << "sick at once where he was kept";
    const Vec3 lay = stain->Owner().Position();
    LetOut(stood);
    EXPECT_TRUE(player.WaitUntil([&] { return stain->IsInitialized(); }, 40)) << "never sick";
    EXPECT_LT(FlatDistance(stain->Owner().Position(), lay), 0.05f) << "the spot moved to him";
    EXPECT_LT(FlatDistance(Feet(nico), lay), 1.25f) << "sick far from the spot";
}

// The pole dancer, hemmed in at the counter on her way to her pole, gives the walk up as the guests do and goes on to
// her next turn, without dancing a routine where she stands.
TEST_F(NightOut, ThePoleDancerHemmedInAtTheBarGivesUpTheWalkToHerPoleAndGoesOn) {
    player.PlaceAt({3, 0, -2.6f}, 90);
    player.LookAt(Corner + Vec3(0, 1, 0));
    Actor& dancer = Guest("Show/PoleDancer");
    StateMachineModule& machine = Machine(dancer);
    const Ref<ActorStripGirlIdleState> dance =
        machine.GetStateById(int(ActorStates::IdleStripDance)).As<ActorStripGirlIdleState>();
    ASSERT_TRUE(dance);
    // Her place by the pole hangs below her in the scene; it stays by the pole while she is put at the counter.
    const Vec3 pole = dance->TargetPoint()->Position();
    dance->TargetPoint()->SetParent(nullptr, Keep::WorldPose);
    HoldTheRestStill(dancer);
    (void)HemInAndSend(dancer, 0, ActorStates::IdleStripDance);
    ASSERT_LT(FlatDistance(dance->TargetPoint()->Position(), pole), 0.01f);
    bool danced = false;
    const float walking =
        SecondsIn(dancer, ActorStates::IdleStripDance, [&] { danced = danced || dance->IsDancing(); });
    Player::TakePicture("dancer_kept_from_her_pole");
    EXPECT_FALSE(machine.IsState(ActorStates::IdleStripDance)) << "still on her way after " << walking << " s";
    EXPECT_LT(walking, 30) << "seconds on the walk";
    EXPECT_LT(FlatDistance(Feet(dancer), Corner), 0.6f) << "she got out, and was not hemmed in";
    EXPECT_FALSE(danced) << "she danced away from her pole";
}

// The singer has one thing to do all evening, at her microphone. Hemmed in at the counter, she gives the walk back to
// it up as the guests do, and stands where she is for a while instead of walking on the spot; once those round her step
// back she gets back to the microphone.
TEST_F(NightOut, TheSingerHemmedInAtTheBarStandsAWhileAndGetsBackToHerMicrophoneOnceLetOut) {
    player.PlaceAt({3, 0, -2.6f}, 90);
    player.LookAt(Corner + Vec3(0, 1, 0));
    Actor& singer = Guest("Singer");
    HoldTheRestStill(singer);
    const Stood stood = WhereTheRingStands();
    const Ref<SceneObject> spot = HemInAndSend(singer, 0, ActorStates::IdleSinger);
    ASSERT_TRUE(spot) << "her place at the microphone";
    const std::optional<float> standing = UntilItStandsStill(singer);
    ASSERT_TRUE(standing) << "still on her way after 40 s";
    EXPECT_LT(*standing, 30) << "seconds on the walk";
    EXPECT_LT(FlatDistance(Feet(singer), Corner), 0.6f) << "she got out, and was not hemmed in";
    Player::TakePicture("singer_kept_from_the_microphone");
    LetOut(stood);
    EXPECT_TRUE(player.WaitUntil([&] { return FlatDistance(Feet(singer), spot->Position()) < 0.25f; }, 60))
        << "never back at the microphone: " << FlatDistance(Feet(singer), spot->Position()) << " m off";
}

// One of the stage's audience, sent back to where it stood when the player steps off the stage, and hemmed in at the
// counter on the way, gives the walk up as the guests do and takes its evening up again from there.
TEST_F(NightOut, OneOfTheAudienceHemmedInOnTheWayBackGivesTheWalkUpAndGetsOnWithItsEvening) {
    PlayerPerformanceReactionLogic& logic = Get<PlayerPerformanceReactionLogic>();
    player.PlaceAt({1.8f, 0.4f, 6.8f}, 190);
    ASSERT_TRUE(player.WaitUntil([&] { return logic.IsActorsCalled(); }, 2)) << "nobody came to the stage";
    ASSERT_FALSE(logic.PerformedActors().empty());
    Actor& guest = *logic.PerformedActors().front().actor;
    SCOPED_TRACE(guest.Owner().Name());
    // Off the stage again: each is sent back 2 to 4 s later, the rest held where they are.
    player.PlaceAt({3, 0, -2.6f}, 90);
    player.LookAt(Corner + Vec3(0, 1, 0));
    HoldTheRestStill(guest);
    ASSERT_TRUE(HemIn(guest));
    StateMachineModule& machine = Machine(guest);
    ASSERT_TRUE(player.WaitUntil([&] { return machine.IsState(ActorStates::PlayerAfterPerformance); }, 6))
        << "in " << machine.CurrentStateID();
    const float walking = SecondsIn(guest, ActorStates::PlayerAfterPerformance);
    EXPECT_FALSE(machine.IsState(ActorStates::PlayerAfterPerformance)) << "still on the way after " << walking << " s";
    EXPECT_LT(walking, 30) << "seconds on the walk";
    EXPECT_LT(FlatDistance(Feet(guest), Corner), 0.6f) << "got out, and was not hemmed in";
    EXPECT_FALSE(logic.TryGetPerformanceDataForActor(guest)) << "still counted among the audience";
}

// The waitress, hemmed in at the counter on her way out to a table, gives the walk up as the guests do, but her tray
// goes only to a table or the bar: she sets nothing down from where she stands, stands a while, and sets off again;
// once those round her step back she gets to a table and serves it there.
TEST_F(NightOut, TheWaitressHemmedInAtTheBarStandsAWhileAndServesATableOnceLetOut) {
    player.PlaceAt({3, 0, -2.6f}, 90);
    player.LookAt(Corner + Vec3(0, 1, 0));
    Actor& waitress = Guest("Waitress");
    HoldTheRestStill(waitress);
    const Stood stood = WhereTheRingStands();
    ASSERT_TRUE(HemInAndSend(waitress, 1, ActorStates::GarconFromBarmen)) << "a table to go to";
    StateMachineModule& machine = Machine(waitress);
    const std::optional<float> standing =
        UntilItStandsStill(waitress, [&] { return machine.IsState(ActorStates::GarconFromBarmen); });
    ASSERT_TRUE(machine.IsState(ActorStates::GarconFromBarmen)) << "went on to " << machine.CurrentStateID();
    ASSERT_TRUE(standing) << "still on her way after 40 s";
    EXPECT_LT(*standing, 30) << "seconds on the walk";
    EXPECT_LT(FlatDistance(Feet(waitress), Corner), 0.6f) << "she got out, and was not hemmed in";
    Player::TakePicture("waitress_kept_from_the_tables");
    LetOut(stood);
    // The table she makes for, which she lets go as she gets there.
    Ref<SceneObject> table;
    ASSERT_TRUE(player.WaitUntil(
        [&] {
            if (machine.IsState(ActorStates::GarconFromBarmen)) table = Get<ActorWorldPoints>().HeldPoint(waitress);
            return machine.IsState(ActorStates::GarconJob);
        },
        60))
        << "never at a table: in " << machine.CurrentStateID();
    ASSERT_TRUE(table);
    EXPECT_LT(FlatDistance(Feet(waitress), table->Position()), 0.5f) << "served " << table->Path() << " from afar";
}

// The VIP show's dancer, hemmed in at the counter on her way in to the pole, gives the walk up as the guests do, and
// the show is off as though she had been taken away: no game, nobody comes to scold, the player has his view back and
// the button offers the show again; once those round her step back, the next show goes on as ever.
TEST_F(NightOut, TheVipDancerHemmedInOnHerWayToThePoleCallsTheShowOffAndTheNextGoesOn) {
    VipPoleDanceBossEvent& show = *Player::Find("Minigames/Vip/Event").GetComponent<VipPoleDanceBossEvent>();
    const VipTargetMinigame& game = *Player::Find("Minigames/Vip/Event").GetComponent<VipTargetMinigame>();
    show.SetBossDancesChance(0);
    Actor& dancer = Guest("Show/EventDancer");
    // She comes in where the show's door stands, for this show at the counter's corner, in the ring.
    SceneObject& door = Player::Find("Minigames/Vip/Points/Entry");
    const Pose doorway = door.WorldPose();
    door.SetWorldPose({Corner, Euler(0, 270, 0)});
    HoldTheRestStill(dancer);
    const Stood stood = WhereTheRingStands();
    (void)HemIn(dancer);
    ASSERT_TRUE(StartTheVipShow());
    ASSERT_TRUE(player.WaitUntil([&] { return Machine(dancer).IsState(ActorStates::IdleStripDanceMinigame); }, 2));

    bool played = false;
    const float waited = SecondsIn(dancer, ActorStates::IdleStripDanceMinigame, [&] { played |= game.IsRunning(); });
    ASSERT_TRUE(player.WaitUntil([&] { return !show.IsPlaying(); }, 1))
        << "still waiting on her after " << waited << " s";
    EXPECT_LT(waited, 30) << "seconds on the walk";
    EXPECT_FALSE(played) << "a game without her at the pole";
    EXPECT_LT(FlatDistance(Feet(dancer), Corner), 0.6f) << "she got out, and was not hemmed in";
    EXPECT_FALSE(dancer.Owner().IsActive()) << "she has left";
    EXPECT_FALSE(Get<CameraService>().IsEventActive());
    EXPECT_TRUE(FindComponent<PlayerMovement>()->CanMove());
    EXPECT_TRUE(Player::Find("Minigames/Vip/Button").IsActive());
    player.Wait(3);
    EXPECT_EQ(ActorStates(Machine(Guest("Owner/Boss")).CurrentStateID()), ActorStates::IdleBossStanding)
        << "no scolding";
    Player::TakePicture("vip_show_off");

    LetOut(stood);
    door.SetWorldPose(doorway);
    ASSERT_TRUE(StartTheVipShow()) << "the show again";
    EXPECT_TRUE(player.WaitUntil([&] { return game.IsRunning(); }, 25)) << "she reaches the pole";
    EXPECT_TRUE(dancer.Owner().GetComponentInChildren<ActorStripDanceMinigameState>()->IsDancing());
}

// The boss, hemmed in at the counter on his way in to scold the player after the VIP show, gives the walk up and scolds
// from where he stands: the player has his view back, the dancer kept on her way out leaves from where she stands, and
// the boss goes back to his post once the player has left the room.
TEST_F(NightOut, TheBossHemmedInOnHisWayToScoldAfterTheVipShowScoldsFromWhereHeStands) {
    VipPoleDanceBossEvent& show = *Player::Find("Minigames/Vip/Event").GetComponent<VipPoleDanceBossEvent>();
    const VipTargetMinigame& game = *Player::Find("Minigames/Vip/Event").GetComponent<VipTargetMinigame>();
    show.SetBossDancesChance(0);
    Actor& boss = Guest("Owner/Boss");
    Actor& dancer = Guest("Show/EventDancer");
    HoldTheRestStill(boss);
    ASSERT_TRUE(StartTheVipShow());
    ASSERT_TRUE(player.WaitUntil([&] { return game.IsRunning(); }, 25)) << "she reaches the pole";
    // The boss comes in, and the dancer leaves, where the show's door stands: from now on at the counter's corner.
    Player::Find("Minigames/Vip/Points/Entry").SetWorldPose({Corner, Euler(0, 270, 0)});
    ASSERT_TRUE(HemIn(boss));
    ASSERT_TRUE(player.WaitUntil([&] { return !game.IsRunning(); }, 60)) << "the power runs out";

    // Each walk that he gets no nearer on ends by itself within about 15 s, and the show walks him on twice more.
    ASSERT_TRUE(player.WaitUntil([&] { return Machine(boss).IsState(ActorStates::ActorBossNag); }, 60))
        << "still on his way after 60 s, in " << Machine(boss).CurrentStateID();
    EXPECT_LT(FlatDistance(Feet(boss), Corner), 0.6f) << "he got out, and was not hemmed in";
    EXPECT_FALSE(Get<CameraService>().IsEventActive());
    EXPECT_TRUE(FindComponent<PlayerMovement>()->CanMove());
    EXPECT_TRUE(player.WaitUntil([&] { return !dancer.Owner().IsActive(); }, 40)) << "she never left";
    // The boss watches whether the player works, and the player has stood about for two minutes: his next look, which
    // on some evenings falls just as the show ends, would bring him to nag for that. He starts watching afresh, for a
    // whole minute, once a round at his post is done.
    Get<PlayerActivityMonitor>().StopMonitoring();
    player.PlaceAt({8, 0, 3}, 270);
    EXPECT_TRUE(player.WaitUntil([&] { return !show.IsPlaying(); }, 3)) << "the show ends once the player is out";
    EXPECT_TRUE(Player::Find("Minigames/Vip/Button").IsActive());
    EXPECT_EQ(ActorStates(Machine(boss).CurrentStateID()), ActorStates::IdleBossStanding);
}

}  // namespace
}  // namespace fernwick::test

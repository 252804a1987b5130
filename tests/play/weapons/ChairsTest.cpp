#include <set>

#include "engine/base/Lists.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/actors/framework/ActorTempValues.h"
#include "game/actors/sitting/SittingModule.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/pool/PickupPooling.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/guests/chairs/ChairsLogic.h"
#include "game/guests/points/ActorWorldPoints.h"
#include "game/guests/seats/SitPoint.h"
#include "game/player/finder/ItemFinderService.h"
#include "game/props/breakables/Breakable.h"
#include "game/spatial/distance/DistanceCheckArea.h"
#include "game/weapons/balloons/BalloonGun.h"
#include "game/weapons/chairs/Chair.h"
#include "game/weapons/chairs/ChairPoint.h"
#include "game/weapons/gravity/GravityPistol.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"
#include "play/support/Taking.h"

namespace fernwick::test {
namespace {

/// The club's chairs, and Kev, who sits on one now and then.
class Chairs : public testing::WithParamInterface<InputMode>, public PlayTest {
protected:
    Chairs() : PlayTest(GetParam(), Crowd::In) {}

    ChairsLogic& Logic() const { return *FindComponent<ChairsLogic>(); }

    /// Kev, as his evening goes, walks up to the chair seat nearest to him and sits down, while the player waits out of
    /// his sight at the back of the janitor's room: one who sees the player may break off to remark on him, and a
    /// remark made as he sits down sends him back to his first activity, talking, which can last the rest of the wait.
    Chair& SeatKev() {
        Actor& kev = Guest("Kev");
        player.PlaceAt({8.3f, 0, -12.3f}, 180);
        EXPECT_TRUE(player.WaitUntil([&] { return Machine(kev).IsState(ActorStates::IdleSitting); }, 240))
            << "Kev sits";
        const Ref<ISittingChair> chair = kev.GetModule<SittingModule>()->ActiveChair();
        // Thrown, the test fails alone; a chair of nothing would take the rest of the run down with it.
        Chair* seat = dynamic_cast<Chair*>(chair.Get());
        if (!seat) throw std::runtime_error("Kev sits on no chair");
        return *seat;
    }
};
INSTANTIATE_TEST_SUITE_P(, Chairs, testing::Values(InputMode::Touch, InputMode::KeyboardAndMouse));

TEST_P(Chairs, EveryPlaceHasItsChairAndASmashedOneStandsWholeThereFiveSecondsLater) {
    player.Wait(0.5f);
    ASSERT_EQ(Logic().ChairPoints().size(), 9u);
    for (const Ref<ChairPoint>& point : Logic().ChairPoints()) {
        ASSERT_TRUE(point && point->IsHaveChair()) << "a chair at " << point->Owner().Path();
        EXPECT_LT(Distance(point->ActiveChair().Owner().Position(), point->Owner().Position()), 0.05f);
    }
    const Ref<ChairPoint> place = Logic().ChairPoints().front();
    Chair& chair = place->ActiveChair();
    const Ref<Breakable> breakable = chair.GetBreakable();
    player.PlaceAt(place->Owner().Position() + Vec3(-1.1f, 0, 0), 90);
    player.LookAt(chair.Owner().Position() + Vec3(0, 0.4f, 0));
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    player.Wait(0.5f);
    ASSERT_TRUE(chair.GetPickup()->CheckIsGrabbed()) << "the chair in the hand";
    // Swung at Walt until it flies to pieces.
    Actor& walt = Guest("Walt");
    for (int swing = 0; swing < 10 && !breakable->IsBreaked(); ++swing) {
        player.PlaceAt(Feet(walt) + Vec3(-1.0f, 0, 0), 90);
        player.LookAt(Feet(walt) + Vec3(0, 1.0f, 0));
        player.Press(Verb::Hit);
        player.Wait(0.6f);
    }
    ASSERT_TRUE(breakable->IsBreaked()) << "smashed";
    player.TakePicture("gadgets_chair_smashed");
    player.Wait(4.5f);
    EXPECT_TRUE(breakable->IsBreaked()) << "not before five seconds";
    ASSERT_TRUE(player.WaitUntil([&] { return !breakable->IsBreaked(); }, 1)) << "whole again";
    EXPECT_LT(Distance(chair.Owner().Position(), place->Owner().Position()), 0.05f) << "at its own place";
    EXPECT_GT(chair.Owner().Up().y, 0.99f) << "upright";
    // Put away in the pool while it lay in pieces, it is no spare there now that it stands at its place again.
    EXPECT_TRUE(Contains(Get<PickupPooling>().GetBusyItems(), chair.GetComponent<PickupPoolingItem>()))
        << "not free in the pool";
}

TEST_P(Chairs, AGuestSitsOnAChairSetStraightAndGrabbingItBringsHimDown) {
    Actor& kev = Guest("Kev");
    Chair& chair = SeatKev();
    EXPECT_EQ(chair.ConnectedActor().Get(), &kev);
    EXPECT_TRUE(chair.IsHeldStill()) << "still under him";
    player.PlaceAt(chair.Owner().Position() - chair.Owner().Forward() * 1.2f + chair.Owner().Right() * 1.8f, 0);
    player.LookAt(chair.Owner().Position() + Vec3(0, 0.6f, 0));
    player.Wait(1.0f);
    player.TakePicture("gadgets_chair_sitter");
    player.PlaceAt(chair.Owner().Position() + chair.Owner().Forward() * 1.3f - chair.Owner().Right() * 0.9f, 0);
    player.LookAt(chair.Owner().Position() + Vec3(0, 0.6f, 0));
    player.Wait(0.1f);
    player.TakePicture("gadgets_chair_sitter_front");
    // From beside it, on whichever side leaves the crosshair on the chair: a table or its neighbour may stand on one.
    const auto found = [&] {
        const Ref<SceneObject> seen = Get<ItemFinderService>().LookAtObject();
        return seen && (seen.Get() == &chair.Owner() || seen->IsChildOf(chair.Owner()));
    };
    for (const float side : {-1.0f, 1.0f}) {
        player.PlaceAt(chair.Owner().Position() + chair.Owner().Right() * side, 0);
        player.LookAt(chair.Owner().Position() + Vec3(0, 0.25f, 0) + chair.Owner().Right() * (0.2f * side));
        player.Wait(0.2f);
        if (found()) break;
    }
    ASSERT_TRUE(found()) << "the crosshair on the chair";
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([&] { return Machine(kev).IsState(ActorStates::Knockout); }, 1)) << "down he goes";
    EXPECT_FALSE(chair.IsHeldStill()) << "the chair is free";
    EXPECT_FALSE(chair.ConnectedActor());
}

TEST_P(Chairs, ABalloonDartInTheChairBringsItsSitterDown) {
    Actor& kev = Guest("Kev");
    Chair& chair = SeatKev();
    // Then the rest of the evening is held still: the other guests stand where they are, doing nothing that would
    // send them walking across the dart's way, and the chairs that the evening has knocked over are cleared off the
    // floor, where the dart, flying from the gun below the eye, would tie its balloon to one lying in between.
    for (const Ref<Actor>& other : Player::Find("Guests").GetComponentsInChildren<Actor>()) {
        if (other.Get() == &kev) continue;
        Machine(*other).SetEnabled(false);
        Machine(*other).LockState();
    }
    for (const Ref<Chair>& lying : FindComponents<Chair>()) {
        if (lying.Get() != &chair && lying->Owner().Up().y < 0.7f) lying->Owner().SetActive(false);
    }
    SceneObject& gun = Player::Find("Props/Janitor/BalloonGun1");
    player.PlaceAt({9.9f, 0, gun.Position().z}, 90);
    player.LookAt(gun);
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    player.Wait(0.5f);
    ASSERT_TRUE(gun.GetComponent<Pickup>()->CheckIsGrabbed());
    const Vec3 seat = chair.Owner().Position() + Vec3(0, 0.3f, 0) - chair.Owner().Forward() * 0.15f;
    // From beside the chair, off the dance floor, where Use dances: Kev may sit by it; and on a side from which the
    // line to his seat meets his chair or him first, not another chair at the next table.
    const Bounds danceFloor = Player::Find("DanceFloor/Area").GetComponent<DistanceCheckArea>()->GetWorldBounds();
    const QueryFilter solid(LayerMask::Of({"Default", "Pickups", "ActorBodies"}), Triggers::Ignore);
    const auto clearTo = [&](Vec3 spot) {
        if (danceFloor.Contains(WithY(spot, danceFloor.center.y))) return false;
        const auto hit = Physics::Linecast(spot + Vec3(0, 1.6f, 0), seat, solid);
        return !hit || hit->collider->Owner().IsChildOf(chair.Owner()) || hit->collider->Owner().IsChildOf(kev.Owner());
    };
    // Guests walk by between the tables, and one who steps into the dart's way takes it: as a player would, the
    // shot waits until nobody but Kev is near its line, a walker's stride to either side of it.
    const auto nearTheLineFrom = [&](Vec3 eye) {
        std::array<RaycastHit, 32> hits;
        const int count = Physics::SphereCastAll({eye, Normalized(seat - eye)}, 0.35f, hits, Distance(eye, seat),
                                                 QueryFilter(LayerMask::Of({"ActorBodies"}), Triggers::Ignore));
        std::vector<Actor*> near;
        for (int i = 0; i < count; ++i) {
            const Ref<Actor> guest = hits[i].collider->Owner().GetComponentInParent<Actor>();
            if (guest && guest.Get() != &kev && !Contains(near, guest.Get())) near.push_back(guest.Get());
        }
        return near;
    };
    const auto nobodyNearTheLineFrom = [&](Vec3 eye) { return nearTheLineFrom(eye).empty(); };
    // A side where somebody stands about by the line, as Howard does on some evenings, would keep the shot waiting
    // for good: one where nobody is near it goes first.
    const auto stand = [&] {
        std::optional<Vec3> clear;
        for (const float side : {-2.0f, 2.0f}) {
            for (const float back : {0.0f, -0.8f, 0.8f}) {
                const Vec3 spot = Flat(seat) + chair.Owner().Right() * side + chair.Owner().Forward() * back;
                if (!clearTo(spot)) continue;
                if (nobodyNearTheLineFrom(spot + Vec3(0, 1.6f, 0))) return std::optional(spot);
                if (!clear) clear = spot;
            }
        }
        return clear;
    }();
    ASSERT_TRUE(stand) << "a side with a clear line to his seat";
    player.PlaceAt(*stand, 0);
    player.LookAt(seat);
    player.Wait(0.1f);
    // Held still, whoever stands by the line on both sides stays there, as the waitress did at the player's shoulder
    // on evening 81: she is put a stride off it, on free floor, as a player would ask her to make way.
    for (Actor* guest : nearTheLineFrom(player.EyePosition())) {
        const Vec3 from = Flat(player.EyePosition());
        const Vec3 way = Normalized(Flat(seat) - from);
        const Vec3 feet = Flat(Feet(*guest));
        const Vec3 nearest = from + way * Dot(feet - from, way);
        const Vec3 aside = feet - nearest;
        const Vec3 out = Length(aside) > 1e-3f ? Normalized(aside) : Vec3(way.z, 0, -way.x);
        for (const float sign : {1.0f, -1.0f}) {
            const std::optional<NavPoint> ground = Navigation::Nearest(nearest + out * sign * 1.2f, {.maxDistance = 1});
            if (!ground || FlatDistance(ground->position, nearest) < 0.9f) continue;
            static_cast<void>(PutAt(*guest, ground->position, guest->Owner().Rotation()));
            break;
        }
    }
    EXPECT_TRUE(player.WaitUntil([&] { return nobodyNearTheLineFrom(player.EyePosition()); }, 20))
        << "nobody in the way";
    // A broken chair stands whole again at its own place five seconds on, whatever stands there by then: on evening
    // 30 Kev had fetched a chair to his empty place and sat on it, and the old one came back there as the player took
    // his spot, pressed against the front of the seat, where the dart tied its balloon to it. Any other chair at his
    // is cleared away just before the shot.
    for (const Ref<Chair>& other : FindComponents<Chair>()) {
        const bool atHis = FlatDistance(other->Owner().Position(), chair.Owner().Position()) < 0.7f;
        if (other.Get() != &chair && atHis) other->Owner().SetActive(false);
    }
    player.LookAt(seat);
    player.Press(Verb::Use);
    EXPECT_TRUE(player.WaitUntil([&] { return Machine(kev).IsState(ActorStates::Knockout); }, 1.5f)) << "down he goes";
    EXPECT_TRUE(kev.GetTemp<bool>(ActorTempValues::IsPlayerCausedKnockout)) << "the player's doing";
}

TEST_P(Chairs, TheGravityPistolLiftingTheChairBringsItsSitterDown) {
    Actor& kev = Guest("Kev");
    Chair& chair = SeatKev();
    const Ref<SceneObject> taken = TakeFromItsCase(player, "Cases/FullClean/Reward");
    ASSERT_TRUE(taken) << "the gravity pistol in the hand";
    const Ref<GravityPistol> pistol = taken->GetComponent<GravityPistol>();

    // From beside the chair, or, where the evening has left another one in the way there, from its other side.
    const Vec3 seat = chair.Owner().Position() + Vec3(0, 0.25f, 0);
    for (const float side : {-1.0f, 1.0f}) {
        player.PlaceAt(Flat(seat) + chair.Owner().Right() * side * 2.0f, 0);
        player.LookAt(seat - chair.Owner().Forward() * 0.15f);
        player.Wait(0.3f);
        if (pistol->Nearest().Get() == &chair.Owner()) break;
    }
    ASSERT_EQ(pistol->Nearest().Get(), &chair.Owner())
        << "the chair is its target, not " << (pistol->Nearest() ? pistol->Nearest()->Path() : "nothing");
    EXPECT_EQ(Machine(kev).CurrentStateID(), static_cast<int>(ActorStates::IdleSitting)) << "Kev still sits";
    player.Hold(Verb::Hit);
    EXPECT_TRUE(player.WaitUntil([&] { return Machine(kev).IsState(ActorStates::Knockout); }, 1)) << "down he goes";
    EXPECT_TRUE(kev.GetTemp<bool>(ActorTempValues::IsPlayerCausedKnockout)) << "the player's doing";
    player.Wait(0.3f);
    player.TakePicture("gadgets_gravity_chair");
    player.Release(Verb::Hit);
}

// As Kev makes for a seat, its chair is carried off to the far end of the hall: he brings one of the pool's spare
// chairs in his hand, stands it at the place and sits on it.
TEST_P(Chairs, AGuestWhoseSeatHasLostItsChairBringsOneFromThePool) {
    Actor& kev = Guest("Kev");
    // The waitress serves at the tables of the hall's chairs, and one who stands on the spot before a seat as he
    // comes keeps him from it.
    Guest("Guests/Waitress").Owner().SetActive(false);
    // Out of his sight, at the back of the janitor's room: one who sees the player may break off to remark on him.
    player.PlaceAt({8.3f, 0, -12.3f}, 180);
    ASSERT_TRUE(player.WaitUntil([&] { return Machine(kev).IsState(ActorStates::SitdownSideToChair); }, 240))
        << "Kev makes for a seat";
    const Ref<SceneObject> seat = Get<ActorWorldPoints>().HeldPoint(kev);
    ASSERT_TRUE(seat && seat->GetComponent<SitPoint>());
    const Ref<ChairPoint> place = seat->GetComponent<SitPoint>()->ConnectedChairPoint();
    ASSERT_TRUE(place);
    // Set-up: somebody has taken it away, out of his sight. On some evenings somebody of the crowd already has.
    Chair* taken = place->IsHaveChair() ? &place->ActiveChair() : nullptr;
    if (taken) {
        taken->Rigidbody()->Teleport({{8.5f, 0.05f, 5.5f}, IdentityRotation});
        player.Wait(0.3f);
    }
    ASSERT_FALSE(place->IsHaveChair()) << "the place is empty";

    ASSERT_TRUE(player.WaitUntil([&] { return Machine(kev).IsState(ActorStates::IdleSitting); }, 40)) << "Kev sits";
    const Ref<ISittingChair> sat = kev.GetModule<SittingModule>()->ActiveChair();
    Chair* chair = dynamic_cast<Chair*>(sat.Get());
    ASSERT_TRUE(chair) << "on a chair";
    EXPECT_LT(FlatDistance(chair->Owner().Position(), place->Owner().Position()), 0.05f) << "stood at the place";
    EXPECT_GT(chair->Owner().Up().y, 0.99f) << "upright";
    EXPECT_TRUE(chair->IsHeldStill()) << "still under him";
    if (taken) {
        EXPECT_NE(chair, taken) << "not the one taken away";
        EXPECT_GT(FlatDistance(taken->Owner().Position(), place->Owner().Position()), 5)
            << "the other one is still away";
    }
    player.PlaceAt(Flat(chair->Owner().Position()) + chair->Owner().Forward() * 1.4f - chair->Owner().Right() * 0.9f,
                   0);
    player.LookAt(chair->Owner().Position() + Vec3(0, 0.6f, 0));
    player.Wait(0.2f);
    player.TakePicture("gadgets_chair_brought_from_the_pool");
}

// Kev is not the only one: the dancers too sit down on a chair now and then, each on a chair of his own.
TEST_P(Chairs, DancersTakeAChairNowAndThenToo) {
    std::set<const Chair*> taken;
    const auto seated = [&](std::string_view name) {
        Actor& dancer = Guest(name);
        if (!Machine(dancer).IsState(ActorStates::IdleSitting)) return false;
        const Ref<ISittingChair> chair = dancer.GetModule<SittingModule>()->ActiveChair();
        if (chair) taken.insert(dynamic_cast<const Chair*>(chair.Get()));
        return bool(chair);
    };
    EXPECT_TRUE(player.WaitUntil([&] { return seated("Zed") || seated("Bruno") || seated("Lola"); }, 300))
        << "a dancer on a chair";
    for (const Chair* chair : taken) EXPECT_TRUE(chair && chair->IsHeldStill()) << "still under him";
}

}  // namespace
}  // namespace fernwick::test

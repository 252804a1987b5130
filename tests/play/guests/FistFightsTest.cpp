#include "engine/navigation/AvoidanceAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "game/actors/body/carry/ActorCarryService.h"
#include "game/actors/body/health/HealthContainer.h"
#include "game/actors/body/ragdoll/ActorBone.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/core/records/RecordService.h"
#include "game/guests/fights/EyesOverlayEffector.h"
#include "game/player/finder/ItemFinderService.h"
#include "game/player/finder/MobileInteractableFinderConfig.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// The sailor at the bar, brave, on a night with the crowd in, and a player who walks up and starts on him with bare
/// fists from full health.
class FistFights : public testing::WithParamInterface<InputMode>, public PlayTest {
protected:
    FistFights() : PlayTest(GetParam(), Crowd::In) {}

    /// Walks up to him and punches his face until he is down, at most 40 times. `eachBlow` runs after each press.
    int KnockOut(
        Actor& guest, const std::function<void()>& eachBlow = [] {}) {
        const SceneObject& head = *guest.Owner().Find("Body/**/Head");
        player.PlaceAt(Flat(head.Position()) + Vec3(0.3f, 0, -1.1f), 0);
        int blows = 0;
        for (; blows < 40 && !Machine(guest).IsState(ActorStates::Knockout); ++blows) {
            player.LookAt(head.Position() + Vec3(0, 0.05f, 0));
            player.Press(Verb::Hit);
            eachBlow();
        }
        return blows;
    }

    /// Takes him up where he lies, by whatever part of him shows, walking up to him first if he lies out of reach:
    /// fallen among the bar's stools, he may lie with one over his middle, or behind one from where the player came,
    /// and the player steps round him.
    void TakeUp(Actor& guest) {
        constexpr std::array Parts{"HipsBody", "SpineBody", "HeadBody", "LeftUpperLegBody", "RightUpperLegBody"};
        const SceneObject& hips = *guest.Owner().Find("Ragdoll/**/HipsBody");
        const auto part = [&](const char* name) -> SceneObject& {
            return *guest.Owner().Find(fmt::format("Ragdoll/**/{}", name));
        };
        const auto onHim = [&] {
            for (const char* name : Parts) {
                player.LookAt(part(name));
                player.Wait(0.1f);
                const Ref<SceneObject> seen = Get<ItemFinderService>().LookAtObject();
                if (seen && seen->IsChildOf(guest.Owner())) return true;
            }
            return false;
        };
        // He may still be sliding, so Grab goes as soon as the crosshair is on him, without a second look. With any
        // of him within reach he is taken from where the player stands: among the stools the walk up to him can go
        // round them for longer than he stays down. Where the bar's drinkers stand in the way, the player steps round
        // him instead.
        const float reach = Get<RecordService>().GetRecord<MobileInteractableFinderConfig>()->maxDistance;
        const auto inReach = [&](const char* name) {
            return Distance(part(name).Position(), player.EyePosition()) < reach;
        };
        bool seen = std::ranges::any_of(Parts, inReach) && onHim();
        if (!seen && player.WalkNear(Flat(hips.Position()), 1.1f)) seen = onHim();
        for (int side = 0; side < 8 && !seen; ++side) {
            const float angle = float(side) * Pi / 4;
            player.PlaceAt(Flat(hips.Position()) + 0.75f * Vec3(std::cos(angle), 0, std::sin(angle)));
            SettleOnHisFeet();
            seen = onHim();
        }
        ASSERT_TRUE(seen) << "his hips lie " << Distance(hips.Position(), player.EyePosition()) << " m from the eyes; "
                          << Seen();
        player.Press(Verb::Grab);
        ASSERT_TRUE(Get<ActorCarryService>().IsCarrying());
    }

    /// Waits for the player, put down among the stools, to stand still: one pushed aside while he turns looks past
    /// what he turned to.
    void SettleOnHisFeet() {
        Vec3 before;
        for (int look = 0; look < 20 && Distance(before, player.Position()) > 0.002f; ++look) {
            before = player.Position();
            player.Wait(0.1f);
        }
    }

    /// Whether the finder's sphere, cast from the eyes towards `target` as far as Grab reaches, meets nothing but
    /// `besides`: what it met there would take the crosshair before anything beyond reach. A little further: the
    /// view's ray starts on the screen, a few centimetres before the eyes.
    bool NothingWithinReachAlong(Vec3 target, const SceneObject* besides = nullptr) {
        const auto& finder = *Get<RecordService>().GetRecord<MobileInteractableFinderConfig>();
        std::array<RaycastHit, 64> hits;
        const int count = Physics::SphereCastAll(Ray{player.EyePosition(), Normalized(target - player.EyePosition())},
                                                 finder.radius, hits, finder.maxDistance + 0.1f, finder.gripLayerMask);
        return std::ranges::none_of(std::span(hits).first(count), [&](const RaycastHit& hit) {
            return hit.distance > 0 && !(besides && hit.collider->Owner().IsChildOf(*besides));
        });
    }

    /// What the crosshair is on, for a failure's message.
    static std::string Seen() {
        const Ref<SceneObject> seen = Get<ItemFinderService>().LookAtObject();
        return fmt::format("the crosshair on {}, {} out of reach", seen ? seen->Path() : "nothing",
                           Get<ItemFinderService>().OutOfReachItem() ? "something" : "nothing");
    }

    /// The speed at which his body as a whole goes across the floor.
    static float Drift(const Actor& guest) {
        Vec3 momentum;
        float mass = 0;
        for (const Ref<ActorBone>& bone : guest.Owner().GetComponentsInChildren<ActorBone>()) {
            const Ref<RigidBody> body = bone->Owner().GetComponent<RigidBody>();
            momentum += body->Velocity() * body->Mass();
            mass += body->Mass();
        }
        return Length(Flat(momentum / mass));
    }
};
PLAY_BOTH_WAYS(FistFights);

// He fights back, and each of his blows shows: a red flash over the eyes. The fists knock him out in a fair number of
// blows, keeping the crosshair on his face as he moves; then he is taken up by Grab, and carried off across the hall.
TEST_P(FistFights, ABraveGuestHitsBackIsKnockedOutAndIsCarriedOff) {
    player.Wait(3);
    Actor& sailor = Guest("Sailor");
    const StateMachineModule& machine = Machine(sailor);
    const HealthContainer& mine = *player.Body().GetComponent<HealthContainer>();

    float redness = 0;
    bool pictured = false;
    const int blows = KnockOut(sailor, [&] {
        // The flash rises in a tenth of a second and fades in half of one: look at every frame.
        (void)player.WaitUntil(
            [&] {
                redness = std::max(redness, Get<EyesOverlayEffector>().RedEffectProgress());
                return false;
            },
            0.3f);
        if (!pictured && mine.CurrentHealth() < 100) {
            player.TakePicture(fmt::format("fist_fight_hit_back_{}", EnumName(GetParam())));
            pictured = true;
        }
    });
    ASSERT_TRUE(machine.IsState(ActorStates::Knockout)) << "still up after " << blows << " blows";
    EXPECT_GT(blows, 5) << "no one-punch knockouts from full health";
    EXPECT_LE(blows, 30);
    EXPECT_LT(mine.CurrentHealth(), 100) << "he hit back";
    EXPECT_GT(mine.CurrentHealth(), 0);
    EXPECT_GT(redness, 0.4f) << "and it showed";

    // Where the blows left him, his nearest limb is within reach of where the player stands, and Grab takes him up
    // by it. Let go again, he lies a while longer, and a player who steps over him takes him up by the hips.
    player.Wait(0.8f);
    const std::vector<Ref<ActorBone>> bones = sailor.Owner().GetComponentsInChildren<ActorBone>();
    const Ref<ActorBone> nearest = *std::ranges::min_element(bones, {}, [&](const Ref<ActorBone>& bone) {
        return Distance(bone->Owner().Position(), player.EyePosition());
    });
    player.LookAt(nearest->Owner());
    player.Wait(0.1f);
    ASSERT_TRUE(Get<ItemFinderService>().LookAtObject() &&
                Get<ItemFinderService>().LookAtObject()->IsChildOf(sailor.Owner()))
        << nearest->Owner().Path() << " lies " << Distance(nearest->Owner().Position(), player.EyePosition())
        << " m from the eyes; " << Seen();
    player.TakePicture(fmt::format("fist_fight_knocked_out_{}", EnumName(GetParam())));
    player.Press(Verb::Grab);
    ASSERT_TRUE(Get<ActorCarryService>().IsCarrying());
    player.Press(Verb::Grab);
    ASSERT_FALSE(Get<ActorCarryService>().IsCarrying());

    player.Wait(0.8f);
    const SceneObject& hips = *sailor.Owner().Find("Ragdoll/**/HipsBody");
    ASSERT_NO_FATAL_FAILURE(TakeUp(sailor));

    const Vec3 from = player.Position();
    player.LookAt(player.EyePosition() + Vec3(0, -0.3f, -3));
    ASSERT_TRUE(player.WalkNear(from + Vec3(0, 0, -3), 0.5f));
    EXPECT_TRUE(Get<ActorCarryService>().IsCarrying());
    EXPECT_TRUE(machine.IsState(ActorStates::Knockout));
    EXPECT_LT(Distance(Flat(hips.Position()), Flat(player.Position())), 2.2f) << "the body came along";
    player.TakePicture(fmt::format("fist_fight_carried_off_{}", EnumName(GetParam())));
}

// Lying beyond Grab's reach, the crosshair on any part of him that shows, his hair and the rim of his head too, which
// his bones' colliders fall a little short of, says that he is too far.
TEST_P(FistFights, AKnockedOutGuestBeyondReachRingsTheCrosshairOnTheRimOfHisHead) {
    player.Wait(3);
    Actor& sailor = Guest("Sailor");
    (void)KnockOut(sailor, [&] { player.Wait(0.3f); });
    ASSERT_TRUE(Machine(sailor).IsState(ActorStates::Knockout));
    // He falls where he stood: the player looks from a step or two back, beyond his feet or round him, from where
    // his head shows with nothing within reach near the line to it: a stool by that line, or his own spine within
    // reach, rightly takes the crosshair.
    player.Wait(0.8f);
    const auto& finder = *Get<RecordService>().GetRecord<MobileInteractableFinderConfig>();
    const QueryFilter blockers(finder.occlusionLayerMask, Triggers::Ignore);
    const auto shows = [&](Vec3 point) {
        return !Physics::Linecast(player.EyePosition(), point, blockers) && NothingWithinReachAlong(point);
    };
    const SceneObject& middle = *sailor.Owner().Find("Ragdoll/**/HeadBody/HeadCenter");
    const SphereCollider& skull = *sailor.Owner().Find("Ragdoll/**/HeadBody")->GetComponent<SphereCollider>();
    // Points 3 cm off the head's collider, square to the line of sight, where no collider of his is met on the way.
    // The ball of the collider sits a few centimetres off the middle of the drawn head. His head still stirs a little
    // as he lies, so each point is found again from where it and the eyes are when the view turns to it.
    const auto rimAt = [&](int step) {
        const Vec3 eye = player.EyePosition();
        const Bounds ball = skull.WorldBounds();
        const Vec3 sight = Normalized(ball.center - eye);
        const Vec3 side = Normalized(Cross(sight, Vec3(0, 1, 0)));
        const Vec3 up = Cross(side, sight);
        const float angle = float(step) * Pi / 4;
        return ball.center + (std::cos(angle) * side + std::sin(angle) * up) * (ball.extents.x + 0.03f);
    };
    const auto rims = [&] {
        std::vector<int> free;
        for (int step = 0; step < 8; ++step) {
            const Vec3 eye = player.EyePosition();
            const Vec3 rim = rimAt(step);
            const std::optional<RaycastHit> through =
                Physics::Raycast(Ray{eye, Normalized(rim - eye)}, 6, finder.gripLayerMask);
            if (through && through->collider->Owner().IsChildOf(sailor.Owner())) continue;
            // Nor where the floor lies right behind his hair: the crosshair is on the floor there.
            if (Physics::Raycast(Ray{rim, Normalized(rim - eye)}, 0.3f)) continue;
            if (shows(rim)) free.push_back(step);
        }
        return free;
    };
    // Nor beside another guest who stands there: the bar's drinkers stand about it, and one within reach of the
    // player shoves him aside as the view turns, or holds a glass across the line.
    const auto amongTheCrowd = [&](Vec3 stand) {
        constexpr float Room = 0.4f;
        const float mine = player.Body().GetComponent<CharacterController>()->Radius();
        return std::ranges::any_of(FindComponents<AvoidanceAgent>(), [&](const Ref<AvoidanceAgent>& agent) {
            return agent->IsActiveAndEnabled() && !agent->IsWalking() && &agent->Owner() != &player.Body() &&
                   !agent->Owner().IsChildOf(sailor.Owner()) &&
                   FlatDistance(agent->Position(), stand) < agent->Radius() + mine + Room;
        });
    };
    const Vec3 hips = Flat(sailor.Owner().Find("Ragdoll/**/HipsBody")->Position());
    const Vec3 away = Normalized(Flat(player.Position()) - hips);
    bool clear = false;
    for (int stand = 0; stand < 24 && !clear; ++stand) {
        // Beyond his feet first, then ever further round him, each way from one to two steps back.
        const float turn = float((stand / 3 + 1) / 2) * ((stand / 3) % 2 ? 1.f : -1.f) * Pi / 4;
        const Vec3 from = Normalized(Vec3(away.x * std::cos(turn) - away.z * std::sin(turn), 0,
                                          away.x * std::sin(turn) + away.z * std::cos(turn)));
        const Vec3 spot = hips + from * (1.4f + 0.4f * float(stand % 3));
        if (amongTheCrowd(spot)) continue;
        player.PlaceAt(spot, Yaw(-from));
        SettleOnHisFeet();
        const Vec3 head = middle.Position();
        const std::optional<RaycastHit> seen = Physics::Raycast(
            Ray{player.EyePosition(), Normalized(head - player.EyePosition())}, 6, finder.gripLayerMask);
        clear = Distance(head, player.EyePosition()) > 2.2f && seen &&
                seen->collider->Owner().IsChildOf(sailor.Owner()) && shows(head) && rims().size() >= 2;
    }
    ASSERT_TRUE(clear) << "no spot round him from where his head and its rim show beyond reach";
    const auto rung = [] { return Player::Find("Controls/Crosshair/TooFar").IsActive(); };
    // Whoever walks past between them takes the crosshair, as in the game: the player waits for the line to clear.
    const auto lookAt = [&](const std::function<Vec3()>& point) {
        const auto inTheWay = [&] {
            return Physics::Linecast(player.EyePosition(), point(), blockers) ||
                   !NothingWithinReachAlong(point(), &sailor.Owner());
        };
        for (int look = 0; look < 3; ++look) {
            (void)player.WaitUntil([&] { return !inTheWay(); }, 2);
            player.LookAt(point());
            player.Wait(0.1f);
            if (!inTheWay()) return;
        }
    };
    lookAt([&] { return middle.Position(); });
    EXPECT_TRUE(rung()) << "on the middle of his head; " << Seen();
    for (const int step : rims()) {
        lookAt([&] { return rimAt(step); });
        EXPECT_TRUE(rung()) << "on the rim of his head, at " << step * 45 << " degrees; " << Seen();
    }
    player.TakePicture(fmt::format("fist_fight_too_far_{}", EnumName(GetParam())));
}

// The blow that fells him knocks him down where he stood rather than flinging him across the floor, so that the player
// who felled him takes him up by the hips after a step towards him, well before he would get up, and carries him off.
TEST_P(FistFights, TheKnockoutBlowFellsHimWhereHeStoodAndHeIsTakenUpBeforeHeGetsUp) {
    player.Wait(3);
    Actor& sailor = Guest("Sailor");
    // Measured from the frame that he goes down: by the end of a blow's wait he would have been falling for up to a
    // third of a second, and a body that topples over gathers speed across the floor as it falls.
    (void)KnockOut(sailor, [&] {
        static_cast<void>(player.WaitUntil([&] { return Machine(sailor).IsState(ActorStates::Knockout); }, 0.3f));
    });
    ASSERT_TRUE(Machine(sailor).IsState(ActorStates::Knockout));
    float drift = 0;
    for (int frame = 0; frame < 15; ++frame) {
        drift = std::max(drift, Drift(sailor));
        player.Wait(0.02f);
    }
    EXPECT_LT(drift, 1.2f) << "metres a second: he was flung";

    player.Wait(0.7f);
    ASSERT_NO_FATAL_FAILURE(TakeUp(sailor));
    player.LookAt(player.EyePosition() + Vec3(0, -0.3f, -3));
    ASSERT_TRUE(player.WalkNear(player.Position() + Vec3(0, 0, -3), 0.5f));
    EXPECT_TRUE(Get<ActorCarryService>().IsCarrying());
    EXPECT_TRUE(Machine(sailor).IsState(ActorStates::Knockout));
}

}  // namespace
}  // namespace fernwick::test

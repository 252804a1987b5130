#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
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
};
PLAY_BOTH_WAYS(FistFights);

// He fights back, and each of his blows shows: a red flash over the eyes. The fists knock him out in a fair number of
// blows, keeping the crosshair on his face as he moves; then he is taken up by Grab, and carried off across the hall.
TEST_P(FistFights, ABraveGuestHitsBackIsKnockedOutAndIsCarriedOff) {
    player.Wait(3);
    Actor& sailor = Guest("Sailor");
    const StateMachineModule& machine = Machine(sailor);
    const HealthContainer& mine = *player.Body().GetComponent<HealthContainer>();
    const SceneObject& head = *sailor.Owner().Find("Body/**/Head");
    player.PlaceAt(Flat(head.Position()) + Vec3(0.3f, 0, -1.1f), 0);

    int blows = 0;
    float redness = 0;
    bool pictured = false;
    for (; blows < 40 && !machine.IsState(ActorStates::Knockout); ++blows) {
        player.LookAt(head.Position() + Vec3(0, 0.05f, 0));
        player.Press(Verb::Hit);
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
    }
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
        << " m from the eyes";
    player.TakePicture(fmt::format("fist_fight_knocked_out_{}", EnumName(GetParam())));
    player.Press(Verb::Grab);
    ASSERT_TRUE(Get<ActorCarryService>().IsCarrying());
    player.Press(Verb::Grab);
    ASSERT_FALSE(Get<ActorCarryService>().IsCarrying());

    player.Wait(0.8f);
    const SceneObject& hips = *sailor.Owner().Find("Ragdoll/**/HipsBody");
    ASSERT_TRUE(player.WalkNear(Flat(hips.Position()), 0.8f));
    player.LookAt(hips);
    player.Wait(0.1f);
    ASSERT_TRUE(Get<ItemFinderService>().LookAtObject() &&
                Get<ItemFinderService>().LookAtObject()->IsChildOf(sailor.Owner()));
    player.Press(Verb::Grab);
    ASSERT_TRUE(Get<ActorCarryService>().IsCarrying());

    const Vec3 from = player.Position();
    player.LookAt(player.EyePosition() + Vec3(0, -0.3f, -3));
    ASSERT_TRUE(player.WalkNear(from + Vec3(0, 0, -3), 0.5f));
    EXPECT_TRUE(Get<ActorCarryService>().IsCarrying());
    EXPECT_TRUE(machine.IsState(ActorStates::Knockout));
    EXPECT_LT(Distance(Flat(hips.Position()), Flat(player.Position())), 2.2f) << "the body came along";
    player.TakePicture(fmt::format("fist_fight_carried_off_{}", EnumName(GetParam())));
}

// The fight leaves him lying beyond Grab's reach, more often than not. The crosshair on any part of him that shows,
// his hair and the rim of his head too, which his bones' colliders fall a little short of, says that he is too far.
TEST_P(FistFights, AKnockedOutGuestBeyondReachRingsTheCrosshairOnTheRimOfHisHead) {
    player.Wait(3);
    Actor& sailor = Guest("Sailor");
    const StateMachineModule& machine = Machine(sailor);
    const SceneObject& face = *sailor.Owner().Find("Body/**/Head");
    player.PlaceAt(Flat(face.Position()) + Vec3(0.3f, 0, -1.1f), 0);
    for (int blows = 0; blows < 40 && !machine.IsState(ActorStates::Knockout); ++blows) {
        player.LookAt(face.Position() + Vec3(0, 0.05f, 0));
        player.Press(Verb::Hit);
        player.Wait(0.3f);
    }
    ASSERT_TRUE(machine.IsState(ActorStates::Knockout));
    player.Wait(0.8f);

    const Vec3 head = sailor.Owner().Find("Ragdoll/**/HeadBody/HeadCenter")->Position();
    const Vec3 eye = player.EyePosition();
    ASSERT_GT(Distance(head, eye), 2.2f) << "he lies within reach";
    const auto rung = [] { return Player::Find("Controls/Crosshair/TooFar").IsActive(); };
    player.LookAt(head);
    player.Wait(0.1f);
    EXPECT_TRUE(rung()) << "on the middle of his head";

    // Points 3 cm off the head's collider, square to the line of sight, where no collider of his is met on the way.
    const LayerMask grip = Get<RecordService>().GetRecord<MobileInteractableFinderConfig>()->gripLayerMask;
    const Vec3 sight = Normalized(head - eye);
    const Vec3 side = Normalized(Cross(sight, Vec3(0, 1, 0)));
    const Vec3 up = Cross(side, sight);
    int rims = 0;
    for (int step = 0; step < 8; ++step) {
        const float angle = step * Pi / 4;
        const Vec3 rim = head + (std::cos(angle) * side + std::sin(angle) * up) * 0.155f;
        const std::optional<RaycastHit> through = Physics::Raycast(Ray{eye, Normalized(rim - eye)}, 6, grip);
        if (through && through->collider->Owner().IsChildOf(sailor.Owner())) continue;
        ++rims;
        player.LookAt(rim);
        player.Wait(0.1f);
        EXPECT_TRUE(rung()) << "on the rim of his head, at " << step * 45 << " degrees";
    }
    EXPECT_GE(rims, 2) << "the rim of his head is hidden behind the rest of him";
    player.TakePicture(fmt::format("fist_fight_too_far_{}", EnumName(GetParam())));
}

}  // namespace
}  // namespace fernwick::test

#include "engine/physics/Collider.h"
#include "engine/render/pipeline/Camera.h"
#include "game/actors/body/carry/ActorCarryService.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/states/StateMachineModule.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// The sailor stands at the bar; a beer thrown at its head knocks it out.
class CarriedBodies : public PlayTest {
protected:
    CarriedBodies() : sailor(*Player::Find("Sailor").GetComponent<Actor>()) {}

    SceneObject& Bone(std::string_view name) const { return *sailor.Owner().Find(fmt::format("Ragdoll/{}", name)); }

    void KnockOut() {
        ThrowTheBarsBeerAtTheSailor(player, sailor);
        ASSERT_TRUE(player.WaitUntil([&] { return States().IsState(ActorStates::Knockout); }, 2));
        player.Wait(2);
    }

    StateMachineModule& States() const { return *sailor.GetModule<StateMachineModule>(); }

    /// Whether the middle of the screen shows any part of the sailor.
    bool UnderTheCrosshair() const {
        const Ray ray = Camera::Main()->ScreenPointToRay(Vec2(Engine::Current().ScreenSize()) / 2.0f);
        const auto parts = sailor.Owner().Find("Ragdoll")->GetComponentsInChildren<Collider>();
        return std::ranges::any_of(parts, [&](const Ref<Collider>& part) { return part->Raycast(ray, 5).has_value(); });
    }

    Actor& sailor;
};

TEST_F(CarriedBodies, ABodyHeldByEitherHandHangsMostlyClearOfTheCrosshair) {
    KnockOut();
    for (const char* held : {"RightHandBody", "LeftHandBody"}) {
        SCOPED_TRACE(held);
        // West of the hand, and far enough from the bar that the body hangs clear of its counter.
        const Vec3 hand = Bone(held).Position();
        player.PlaceAt({std::min(hand.x - 1.2f, 3.7f), 0, hand.z}, 90);
        player.LookAt(Bone(held));
        player.Wait(0.2f);
        player.Press(Verb::Grab);
        ASSERT_TRUE(Get<ActorCarryService>().IsCarrying());
        // A turn sets it swinging; once that has calmed, the player looks ahead to walk.
        player.Turn({-40, -player.Gaze().y});
        player.Wait(2);
        int covered = 0;
        for (int frame = 0; frame < 90; ++frame) {
            player.Wait(1.0f / 30);
            covered += UnderTheCrosshair();
        }
        // It swings for a while yet and may cross the middle of the view as it does, but seldom: a body held by its
        // right hand that hung to the left of the hold point covered it in 22 to 33 frames of these 90, whichever the
        // evening, and now seldom in more than 14.
        EXPECT_LE(covered, 18) << "frames of 90 with the body under the crosshair";
        player.TakePicture(fmt::format("carried_by_{}", held));
        player.Press(Verb::Grab);
        ASSERT_FALSE(Get<ActorCarryService>().IsCarrying());
        player.Wait(1);
    }
}

}  // namespace
}  // namespace fernwick::test

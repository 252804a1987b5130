#include "engine/physics/RigidBody.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/actors/references/RagdollHitReciever.h"
#include "game/grab/sockets/SocketBase.h"
#include "game/props/breakables/Breakable.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

class HeldAndHung : public PlayTest {
protected:
    HeldAndHung() : PlayTest(InputMode::Touch, Crowd::In) {}
};

TEST_F(HeldAndHung, APhoneInAGuestsHandIsNoBlowButThrownAtTheGuestItIsOne) {
    Actor& trixie = *Player::Find("Trixie").GetComponent<Actor>();
    const BodyReferencesModule& body = *trixie.GetModule<BodyReferencesModule>();
    SceneObject& phone = *trixie.Owner().Find("**/RightHold/Item");
    const Ref<SocketBase> hand = trixie.Owner().Find("Hand")->GetComponent<SocketBase>();
    ASSERT_EQ(hand->SocketablesCount(), 1);
    EXPECT_NE(phone.Tag(), "HitSource") << "in the hand";

    bool struck = false;
    const auto onHit = [&](const HitParam& hit) { struck |= hit.isThrownImpact && hit.gameObject.Get() == &phone; };
    SceneObject& listener = Spawn("{}");
    body.HeadHitReciever()->OnHit.Add(&listener, onHit);
    body.BodyHitReciever()->OnHit.Add(&listener, onHit);

    // Taken from the side of the hand, it is the player's; thrown back from two steps away, it strikes her.
    const Vec3 head = body.HeadPoint()->Position();
    const Vec3 right = trixie.MoveableTransform().Right();
    const Vec3 forward = trixie.MoveableTransform().Forward();
    player.PlaceAt(Flat(head) + 1.6f * Flat(forward * 0.34f + right * 0.94f));
    player.LookAt(phone);
    player.Wait(1);
    player.PlaceAt(Flat(head) + Flat(forward * 0.5f + right * 0.6f));
    player.LookAt(phone);
    player.Wait(0.1f);
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([&] { return hand->SocketablesCount() == 0; }, 2));
    EXPECT_EQ(phone.Tag(), "HitSource") << "out of the hand";
    player.Wait(0.5f);
    player.PlaceAt(Flat(head) + 1.6f * Normalized(Flat(forward * 0.5f + right * 0.6f)));
    // Over so short a way a throw rises above the crosshair's line: aimed at her chest it flies by her neck, and meets
    // her only where her fists are up. A hand's breadth lower, as a player learns to aim, it strikes her chest.
    const auto aim = [&] { return body.ChestPoint()->Position() - Vec3(0, 0.25f, 0); };
    player.LookAt(aim());
    player.Wait(0.2f);
    player.LookAt(aim());
    static_cast<void>(player.ThrowAt(aim));
    EXPECT_TRUE(player.WaitUntil([&] { return struck; }, 2));
    player.Wait(0.3f);
    Player::TakePicture("phone_thrown_back");
    listener.Destroy();
}

}  // namespace
}  // namespace fernwick::test

namespace fernwick::test {
namespace {

/// The lamp over the lounge's east table, and a thing thrown at its shade from a step before the table.
class HangingLamp : public PlayTest {
protected:
    HangingLamp() : lamp(*Scenes::Find("Club/Hall/PendantLamp")) {}

    /// From `distance` before the lamp, along the lounge, aimed `aim` above the shade.
    void ThrowAtTheShade(std::string_view kind, float distance, float aim) {
        SceneObject& item =
            Spawn(fmt::format(R"({{"prefab": "prefabs/props/{}", "position": [2.6, 0.05, -2.0]}})", kind));
        player.PlaceAt({2.6f, 0, -1.6f}, 180);
        player.LookAt(item);
        player.Wait(0.3f);
        player.Press(Verb::Grab);
        player.Wait(0.5f);
        player.PlaceAt({2.6f, 0, -4.4f + distance}, 180);
        for (int look = 0; look < 2; ++look) {
            player.LookAt(Shade().Position() + Vec3(0, aim, 0));
            player.Wait(0.2f);
        }
        player.Press(Verb::Throw);
    }
    SceneObject& Shade() const { return *lamp.Find("Shade"); }
    float OffPlumb() const { return FlatDistance(Shade().Position(), Flat(lamp.Position())); }

    SceneObject& lamp;
};

TEST_F(HangingLamp, ALightBlowSwingsItAndItComesToRestHangingStraight) {
    ThrowAtTheShade("kitchen#lemon", 1.4f, -0.05f);
    EXPECT_TRUE(player.WaitUntil([&] { return OffPlumb() > 0.02f; }, 1)) << "it swings";
    player.Wait(0.3f);
    Player::TakePicture("lamp_swinging");
    const RigidBody& body = *lamp.GetComponent<RigidBody>();
    ASSERT_TRUE(player.WaitUntil([&] { return body.IsSleeping(); }, 30));
    EXPECT_TRUE(lamp.IsActive());
    EXPECT_LT(OffPlumb(), 0.035f) << "at rest, it hangs nearly straight down";
}

TEST_F(HangingLamp, AHardBlowTearsTheCordAndTheLampComesDownInPieces) {
    const Breakable& breakable = *lamp.GetComponent<Breakable>();
    ThrowAtTheShade("kitchen#pan", 1.8f, 0.1f);
    ASSERT_TRUE(player.WaitUntil([&] { return breakable.IsBreaked(); }, 2));
    player.Wait(1.5f);
    player.LookAt({2.6f, 0.8f, -4.4f});
    player.Wait(0.1f);
    Player::TakePicture("lamp_down");
    // Each piece is on the table or the floor round it; the cord, measured from its torn end, may lie its length away.
    for (const RigidBody* part : breakable.BreakableParts()) {
        EXPECT_LT(part->Owner().Position().y, 1.2f) << part->Owner().Name();
        EXPECT_LT(FlatDistance(part->Owner().Position(), Vec3(2.6f, 0, -4.4f)), 3.2f) << part->Owner().Name();
    }
}

}  // namespace
}  // namespace fernwick::test

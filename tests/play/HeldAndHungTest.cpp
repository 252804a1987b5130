#include "game/actors/body/hits/RagdollHitReciever.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/grab/sockets/SocketBase.h"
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
    player.LookAt(*body.ChestPoint());
    player.Wait(0.2f);
    player.LookAt(*body.ChestPoint());
    player.Press(Verb::Throw);
    EXPECT_TRUE(player.WaitUntil([&] { return struck; }, 2));
    player.Wait(0.3f);
    Player::TakePicture("phone_thrown_back");
    listener.Destroy();
}

}  // namespace
}  // namespace fernwick::test

#include "engine/render/texture/RenderTexture.h"
#include "game/actors/body/hits/HitTrackingModule.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/sockets/SocketBase.h"
#include "game/messes/cockroaches/CockroachesLogic.h"
#include "game/messes/cockroaches/RandomizedPathRepeater.h"
#include "game/player/finder/ItemFinderService.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/progress/income/IncomeLogic.h"
#include "game/weapons/polaroid/Polaroid.h"
#include "play/ShiftSteps.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"
#include "play/support/Taking.h"

namespace fernwick::test {
namespace {

Ref<SceneObject> Held() {
    const Ref<Component> held = Scenes::Services().Resolve<IHeldItemProvider>()->HeldItem().As<Component>();
    return held ? Ref<SceneObject>(held->Owner()) : Ref<SceneObject>();
}

/// Another night of a player who has played a while, with the guests in, and the odd things of the club that a
/// player comes upon: Milo's ice cream, snatched from his hand, which he takes badly, and thrown back at him; the
/// kitchen's flyswatter on a cockroach of the counter; and the instant camera from the money's case, whose
/// photograph comes out on a card that the player takes into his hand, lets fall and takes up again.
TEST_F(Shift, AnotherNightThePlayerSnatchesAnIceCreamSwatsACockroachAndTakesAPhotograph) {
    OpenALaterNight();

    // Milo eats his ice cream at his place; snatched from his hand, and thrown back at him.
    Actor& milo = Guest("Milo");
    ASSERT_TRUE(player.WaitUntil([&] { return Machine(milo).IsState(ActorStates::IdleIceCream); }, 10)) << "Milo eats";
    const SceneObject& iceCream = *milo.Owner().Find("**/RightHold/Item");
    Vec3 back;
    ASSERT_NO_FATAL_FAILURE(SnatchFromHisHand(player, milo, back, "shift_130_milos_ice_cream"));
    EXPECT_TRUE(player.WaitUntil([&] { return Held() == &iceCream; }, 1)) << "in the player's hand";
    EXPECT_TRUE(player.WaitUntil([&] { return Machine(milo).IsState(ActorStates::ActorFight); }, 2))
        << "Milo wants it back";
    bool struck = false;
    milo.GetModule<HitTrackingModule>()->OnHitFeedback.Add(
        &milo, [&](const HitParam& hit) { struck = struck || hit.gameObject.Get() == &iceCream; });
    ThrowBackAt(player, milo, back);
    EXPECT_TRUE(player.WaitUntil([&] { return struck; }, 2)) << "out of a hand, the ice cream is a blow";
    player.Wait(0.3f);
    Player::TakePicture("shift_131_the_ice_cream_thrown_back");
    milo.GetModule<HitTrackingModule>()->OnHitFeedback.RemoveAll(&milo);

    // The flyswatter from the kitchen's counter, and a cockroach that comes out on the counter's front and stops
    // there, as the player waits for it to: one swat flattens it, and it dies a second later and is paid for.
    ASSERT_TRUE(Take(player, "Kitchen/Flyswatter", {12.9f, 0, -1.6f}, 90)) << "the flyswatter in the hand";
    Cockroach& cockroach = *Player::Find("Kitchen/Cockroach1/Cockroach").GetComponent<Cockroach>();
    if (!cockroach.Owner().IsActive()) Get<CockroachesLogic>().SpawnCockroach(cockroach, false);
    player.Wait(0.1f);
    cockroach.PathRepeater()->StopMoving();
    const int paid = Get<IncomeLogic>().GetCount(IncomeType::CockroachKill);
    player.PlaceAt(Flat(cockroach.Owner().Position()) + Vec3(-0.55f, 0, 0), 90);
    player.LookAt(cockroach.Owner());
    player.Wait(0.3f);
    player.Press(Verb::Hit);
    ASSERT_TRUE(player.WaitUntil([&] { return cockroach.IsHitted(); }, 0.5f)) << "swatted";
    player.Wait(0.3f);
    Player::TakePicture("shift_132_the_flyswatter");
    EXPECT_TRUE(player.WaitUntil([&] { return cockroach.IsKilled(); }, 1)) << "dead a second later";
    EXPECT_TRUE(player.WaitUntil([&] { return Get<IncomeLogic>().GetCount(IncomeType::CockroachKill) == paid + 1; }, 1))
        << "and paid for";

    // The instant camera from its case, held a second on the janitor's room: the card slides out, and
    // the next Use puts it in the hand, the camera let go, with the photograph on it.
    player.Press(Verb::Grab);
    player.Wait(0.5f);
    const Ref<SceneObject> taken = TakeFromItsCase(player, "Cases/Money/Reward");
    ASSERT_TRUE(taken) << "the camera in the hand";
    Polaroid& camera = *taken->GetComponent<Polaroid>();
    player.PlaceAt({7.5f, 0, -11.0f}, 90);
    player.LookAt(Vec3{10.5f, 1.0f, -11.0f});
    player.Wait(0.3f);
    player.Hold(Verb::Use);
    player.Wait(1.1f);
    player.Release(Verb::Use);
    ASSERT_TRUE(player.WaitUntil([&] { return camera.IsPhotoReady(); }, 2)) << "the card is out";
    const Asset<RenderTexture> photo = camera.Photo();
    ASSERT_TRUE(photo);
    player.Press(Verb::Use);
    player.Wait(0.8f);
    ASSERT_TRUE(Held());
    const Ref<Photocard> card = Held()->GetComponent<Photocard>();
    ASSERT_TRUE(card) << "the card is in the hand";
    EXPECT_EQ(card->Photo(), photo) << "with the photograph on it";
    EXPECT_FALSE(camera.Pickup()->IsInHand()) << "the camera let go";
    player.LookAt(player.Position() + Vec3(1, 1.2f, 0));
    player.Wait(0.3f);
    Player::TakePicture("shift_133_the_photocard");
    // Let go, the card is gone from the hand and from the club: a printed card goes back among the camera's blank
    // ones, as the guests' pooled things do when a hand lets them go.
    SceneObject& cardItem = card->Owner();
    player.LookAt(player.Position() + Vec3(1, 0.3f, 0));
    player.Press(Verb::Grab);
    EXPECT_TRUE(player.WaitUntil([&] { return !Held(); }, 0.5f)) << "let go";
    EXPECT_TRUE(player.WaitUntil([&] { return !cardItem.IsActive(); }, 2)) << "and put away";
}

}  // namespace
}  // namespace fernwick::test

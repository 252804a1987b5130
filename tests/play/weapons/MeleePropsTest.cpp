/*
 * Plays through taking a boxing glove, a nunchaku and an axe by the player's own look and button
 * presses, then checks how they sit in the hand and that a blow with each reaches a guest. Take
 * has to come before SwingAtWalt, which presses the hit button with whatever is in the hand but
 * watches the effect of the item passed to it. Game time passes only in the waits, so each check
 * follows a press and a wait.
 */
#include "engine/render/renderers/Renderer.h"
#include "game/actors/framework/ActorTempValues.h"
#include "game/grab/pickups/Pickup.h"
#include "game/player/finder/ItemFinderService.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/visuals/outline/OutlineRenderer.h"
#include "game/weapons/melee/BoxGlove.h"
#include "game/weapons/melee/FxOnCollision.h"
#include "game/weapons/melee/NunchakuChain.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// The glove and the nunchaku from the boxing machine's step, and the axe from its board in the janitor's room.
class MeleeProps : public testing::WithParamInterface<InputMode>, public PlayTest {
protected:
    // The crowd is in because SwingAtWalt looks Walt up among the guests.
    MeleeProps() : PlayTest(GetParam(), Crowd::In) {}

    // Fails softly: a fatal assertion needs a function returning void, so a missed grab is
    // recorded and the item comes back all the same, in the hand or not.
    SceneObject& Take(std::string_view name, Vec3 from, float heading) {
        SceneObject& item = Player::Find(name);
        player.PlaceAt(from, heading);
        player.LookAt(item);
        player.Wait(0.2f);
        player.Press(Verb::Grab);
        player.Wait(0.5f);
        const Ref<Component> held = Get<IHeldItemProvider>().HeldItem().As<Component>();
        EXPECT_TRUE(held && &held->Owner() == &item) << name << " in the hand";
        return item;
    }

    /// Steps up to Walt where he stands talking, and swings at his chest until a blow lands.
    bool SwingAtWalt(SceneObject& item) {
        Actor& walt = Guest("Walt");
        // The item must carry a FxOnCollision: its delay, running after a blow has set the effect
        // off, is the sign that the swing landed.
        const FxOnCollision& fx = *item.GetComponent<FxOnCollision>();
        player.PlaceAt(Feet(walt) + Vec3(-0.9f, 0, 0), 90);
        player.LookAt(Feet(walt) + Vec3(0, 1.2f, 0));
        player.Wait(0.1f);
        // A single swing may miss, so there are three, each watched for half a second with 0.3 s
        // before the next: about 2.4 s without a blow gives false.
        for (int swing = 0; swing < 3; ++swing) {
            player.Press(Verb::Hit);
            if (player.WaitUntil([&] { return fx.IsFxInDelay(); }, 0.5f)) return true;
            player.Wait(0.3f);
        }
        return false;
    }
};
INSTANTIATE_TEST_SUITE_P(, MeleeProps, testing::Values(InputMode::Touch, InputMode::KeyboardAndMouse));

// The right model shows on the machine and in the hand, and the left only after letting go. Both
// renderers are checked at each stage, since one coming on without the other going off would show
// two gloves at once.
TEST_P(MeleeProps, TheGloveShowsTheHoldingHandsModelAndSmacksWhenAPunchLands) {
    SceneObject& glove = Player::Find("Games/BoxGlove1");
    BoxGlove& box = *glove.GetComponent<BoxGlove>();
    const Ref<engine::Renderer> left = glove.Find("Left")->GetComponent<engine::Renderer>();
    const Ref<engine::Renderer> right = glove.Find("Right")->GetComponent<engine::Renderer>();
    player.PlaceAt({-11.2f, 0, 10.0f}, 190);
    player.LookAt(glove);
    player.Wait(0.3f);
    player.TakePicture("gadgets_melee_on_the_machine");
    EXPECT_TRUE(right->IsEnabled() && !left->IsEnabled()) << "as it was laid out, the right one";

    Take("Games/BoxGlove1", {-11.5f, 0, 9.6f}, 180);
    EXPECT_FALSE(box.IsLeft());
    EXPECT_TRUE(right->IsEnabled() && !left->IsEnabled()) << "held, the right one";
    player.Wait(0.3f);
    player.TakePicture("gadgets_glove_held");
    // The outline has to belong to the model on show, or the highlight would trace the hidden
    // glove.
    EXPECT_EQ(glove.GetComponent<Pickup>()->Outlinable().Get(),
              glove.Find("Right")->GetComponent<OutlineRenderer>().Get());

    Actor& walt = Guest("Walt");
    // Read before the punch: taken afterwards, it could already be the state that the blow put him
    // in, and no change would be seen.
    const int before = Machine(walt).CurrentStateID();
    ASSERT_TRUE(SwingAtWalt(glove)) << "the punch lands and smacks";
    player.TakePicture("gadgets_glove_punch");
    EXPECT_TRUE(player.WaitUntil([&] { return Machine(walt).CurrentStateID() != before; }, 1)) << "Walt feels it";

    // The same button that took the glove lets it go.
    player.Press(Verb::Grab);
    player.Wait(0.5f);
    EXPECT_TRUE(box.IsLeft() && left->IsEnabled() && !right->IsEnabled()) << "let go, the left one again";
}

TEST_P(MeleeProps, TheNunchakusChainHangsBetweenItsSticksAndTheSecondSwings) {
    SceneObject& nunchaku = Take("Games/Nunchaku1", {-11.1f, 0, 9.6f}, 180);
    const SceneObject& a = *nunchaku.Find("HandleA");
    const SceneObject& b = *nunchaku.Find("StickB/HandleB");
    player.Wait(0.5f);
    player.TakePicture("gadgets_nunchaku_held");
    EXPECT_LT(Distance(a.Position(), b.Position()), 0.12f) << "the chain holds the second stick";
    EXPECT_LT(b.Position().y, a.Position().y) << "it hangs below";
    for (int i = 0; i < 5; ++i) {
        const SceneObject& link = *nunchaku.Find(fmt::format("Link{}", i));
        // The two distances add up to the gap between the handles only on the straight line
        // between them. With the handles 0.12 m apart, a sum of 0.2 m lets a link stray 0.08 m
        // sideways at the middle, or 0.04 m past an end.
        EXPECT_LT(Distance(link.Position(), a.Position()) + Distance(link.Position(), b.Position()), 0.2f)
            << "link " << i << " between the handles";
    }
    // An offset between the handles rather than a place in the room, so that the hand carrying
    // both along does not count as a swing.
    const Vec3 hanging = b.Position() - a.Position();
    player.Turn({120, 0});
    player.Wait(0.1f);
    EXPECT_GT(Distance(b.Position() - a.Position(), hanging), 0.02f) << "it swings as the hand turns";
    ASSERT_TRUE(SwingAtWalt(nunchaku)) << "the blow lands and cracks";
}

// The crosshair on the loose stick, the one that swings on the chain, takes the nunchaku as well as the crosshair on
// the stick that the hand holds.
TEST_P(MeleeProps, TheNunchakuIsTakenByEitherStick) {
    SceneObject& nunchaku = Player::Find("Games/Nunchaku1");
    const SceneObject& loose = *nunchaku.Find("StickB");
    // Take would aim at the nunchaku's own position, so this test stands, aims and grabs for
    // itself.
    player.PlaceAt({-10.7f, 0, 9.6f}, 180);
    // Near the loose stick's far end, a quarter of a metre from the chain and the other stick.
    player.LookAt(loose.Position() + loose.Forward() * 0.25f);
    player.Wait(0.2f);
    // Asked before the grab, to tell a crosshair that finds nothing from a grab that takes the
    // wrong thing.
    EXPECT_TRUE(Get<ItemFinderService>().LookAtItem()) << "something to take";
    player.Press(Verb::Grab);
    player.Wait(0.5f);
    const Ref<Component> held = Get<IHeldItemProvider>().HeldItem().As<Component>();
    EXPECT_TRUE(held && &held->Owner() == &nunchaku) << "took " << (held ? held->Owner().Path() : "nothing");
}

TEST_P(MeleeProps, TheAxeComesOffItsBoardAndChops) {
    player.PlaceAt({9.4f, 0, -11.6f}, 100);
    player.LookAt(Player::Find("Janitor/FireAxe1").Position() + Vec3(0, 0.5f, 0));
    player.Wait(0.2f);
    player.TakePicture("gadgets_axe_on_its_board");
    SceneObject& axe = Take("Janitor/FireAxe1", {10.0f, 0, -11.9f}, 90);
    player.Turn({-90, 0});
    // One metre along and 0.2 m down is about 11 degrees below level.
    player.LookAt(player.EyePosition() + Vec3(0, -0.2f, -1));
    player.Wait(0.3f);
    player.TakePicture("gadgets_axe_held");
    // SwingAtWalt moves and turns the player itself, so the pose for the picture has no bearing on
    // the blow.
    ASSERT_TRUE(SwingAtWalt(axe)) << "the blow lands and chops";
}

}  // namespace
}  // namespace fernwick::test

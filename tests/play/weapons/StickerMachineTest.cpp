#include "engine/ui/Text.h"
#include "game/grab/pickups/Pickup.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/weapons/stickers/Sticker.h"
#include "game/weapons/stickers/StickerMachine.h"
#include "play/support/PlayTest.h"
#include "play/support/Playing.h"

namespace fernwick::test {
namespace {

/// The sticker gun from the guard's desk, in the hand.
class StickerMachines : public BothWaysTest {
protected:
    void SetUp() override {
        SceneObject& gun = Player::Find("Props/GuardPost/StickerMachine1");
        player.PlaceAt({0.7f, 0, -9.3f}, 90);
        player.Wait(0.1f);
        player.LookAt(gun);
        player.Wait(0.2f);
        player.TakePicture("gadgets_sticker_machine_on_the_desk");
        player.Press(Verb::Grab);
        player.Wait(0.5f);
        const Ref<Component> held = Get<IHeldItemProvider>().HeldItem().As<Component>();
        ASSERT_TRUE(held && &held->Owner() == &gun);
        machine = gun.GetComponent<StickerMachine>();
        machine->OnStickerSticked.Add(machine.Get(), [this](const RaycastHit&) { ++sticked; });
    }

    /// Walks into the hall's west wall, by the games room's door, and back; `along` metres further north.
    void IntoTheWallAndBack(float along = 0) {
        player.PlaceAt({-8.7f, 0, 6.5f + along}, 270);
        player.Turn({0, -player.Gaze().y});
        player.Wait(0.2f);
        player.Steer({0, 1});
        player.Wait(1);
        player.TakePicture("gadgets_sticker_machine_at_the_wall");
        player.Steer({0, -1});
        player.Wait(0.4f);
        player.Steer({0, 0});
        player.Wait(0.2f);
    }

    Ref<StickerMachine> machine;
    int sticked = 0;
};
PLAY_BOTH_WAYS(StickerMachines);

TEST_P(StickerMachines, WalkedIntoAWallAndBackItLeavesAStickerThereAndShowsTheNext) {
    const Ref<Sticker> first = machine->ActiveSticker();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Owner().Find("Label/Price")->GetComponent<Text>()->GetText(), "3$");

    IntoTheWallAndBack();
    ASSERT_TRUE(first->IsStickered()) << "it came off onto the wall";
    EXPECT_EQ(sticked, 1);
    EXPECT_NEAR(first->Owner().Position().x, -9.9f, 0.01f) << "flat on the wall";
    EXPECT_GT(Dot(first->Owner().Forward(), {-1, 0, 0}), 0.99f) << "facing the room";
    EXPECT_FALSE(first->GetComponent<Pickup>()->IsGrabbable());
    const Ref<Sticker> next = machine->ActiveSticker();
    ASSERT_TRUE(next && next != first) << "the next one is shown";
    EXPECT_EQ(next->Owner().Parent(), machine->StickerPoint().Get());

    player.PlaceAt({-9.3f, 0, 6.7f}, 270);
    player.LookAt(first->Owner().Position());
    player.Wait(0.2f);
    player.TakePicture("gadgets_sticker_on_the_wall");

    // Six go up; the seventh is the first, off its wall again.
    for (int i = 2; i <= 6; ++i) {
        player.Wait(0.8f);
        IntoTheWallAndBack(0.1f * static_cast<float>(i - 1));
        ASSERT_EQ(sticked, i);
    }
    player.Wait(0.2f);
    EXPECT_EQ(machine->ActiveSticker().Get(), first.Get()) << "round again";
    EXPECT_EQ(first->Owner().Parent(), machine->StickerPoint().Get());
    player.PlaceAt({-9.0f, 0, 6.9f}, 270);
    player.LookAt({-9.9f, 1.45f, 6.9f});
    player.Wait(0.2f);
    player.TakePicture("gadgets_stickers_in_a_row");
}

// The street door's leaves stand out from the wall: a sticker pressed to one stays on its face, not on the wall behind
// it, out of sight; and pressed on at a slant, as a player walks up from the guard's desk, it lies flat there.
TEST_P(StickerMachines, WalkedIntoTheStreetDoorAtASlantItLeavesAStickerFlatOnTheDoorsFace) {
    const Ref<Sticker> first = machine->ActiveSticker();
    ASSERT_TRUE(first);
    WalkIntoTheStreetDoorAtASlant(player);
    ASSERT_TRUE(first->IsStickered()) << "it came off onto the door";
    EXPECT_EQ(sticked, 1);
    const Vec3 at = first->Owner().Position();
    EXPECT_LT(Abs(at.x), 0.85f) << "on a leaf";
    EXPECT_NEAR(at.z, -10.83f, 0.01f) << "on the leaf's face";
    EXPECT_GT(Dot(first->Owner().Forward(), {0, 0, -1}), 0.999f) << "flat on it";
    player.PlaceAt({at.x, 0, -10.1f}, 180);
    player.LookAt(at);
    player.Wait(0.2f);
    player.TakePicture("gadgets_sticker_on_the_street_door");
}

}  // namespace
}  // namespace fernwick::test

#include "game/grab/pickups/Pickup.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/messes/dirt/Dirt.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// The janitor's room as the club opens, with a stain, a dried one and a graffito a few steps apart.
class ToolHandOver : public BothWaysTest {
protected:
    ToolHandOver() { player.Wait(0.6f); }

    /// Standing on the floor `from` it, and looking at it.
    void StepUpTo(const SceneObject& mess, Vec3 from) {
        player.PlaceAt(Flat(mess.Position()) + from);
        player.LookAt(mess);
        player.Wait(0.2f);
    }
};
PLAY_BOTH_WAYS(ToolHandOver);

// Whatever the hand held before, and wherever that was left, a mess hands over its tool again as it did at first.
TEST_P(ToolHandOver, AMessBringsItsToolAgainAfterAPropTookItsPlace) {
    const struct {
        const char* mess;
        const char* tool;
        Vec3 from;
    } messes[] = {{"Dirt/JanitorRoom/Vomit1", "Mop", {0, 0, -1.1f}},
                  {"Graffiti/JanitorRoom/Tag1", "PaintRoller", {1.3f, 0, 0}},
                  {"Dirt/JanitorRoom/Crust1", "Spray", {0.3f, 0, 1.1f}}};
    for (const auto& [name, tool, from] : messes) {
        SCOPED_TRACE(name);
        const SceneObject& mess = Player::Find(name);
        for (int round = 0; round < 2; ++round) {
            StepUpTo(mess, from);
            player.Hold(Verb::Use);
            ASSERT_TRUE(player.WaitUntil([&] { return Player::HeldType() == tool; }, 1)) << "round " << round;
            player.Wait(0.3f);
            player.Release(Verb::Use);
            const Ref<PickupPoolingItem> first = Player::HeldItem();

            // Any prop takes its place in the hand, and the tool drops where the player stands.
            SceneObject& bottle = Spawn(R"({"prefab": "prefabs/props/bottles#beer"})");
            bottle.SetPosition(player.Position() + Vec3(0.8f, 0, 0.6f));
            player.Wait(0.3f);
            player.LookAt(bottle);
            player.Press(Verb::Grab);
            ASSERT_TRUE(player.WaitUntil([&] { return bottle.GetComponent<Pickup>()->IsInHand(); }, 1));
            EXPECT_EQ(Player::HeldType(), "");
            EXPECT_TRUE(first->Owner().IsActive()) << "left in the club";
            player.Wait(1);

            StepUpTo(mess, from);
            player.Hold(Verb::Use);
            EXPECT_TRUE(player.WaitUntil([&] { return Player::HeldType() == tool; }, 1)) << "round " << round;
            EXPECT_FALSE(bottle.GetComponent<Pickup>()->IsInHand());
            player.Wait(0.3f);
            player.Release(Verb::Use);
            // Put away for the next round, as the drop button does.
            player.LookAt(player.EyePosition() + Vector::Up);
            player.Press(Verb::Grab);
            player.Wait(0.5f);
        }
    }
}

class ToolHandOverByTouch : public PlayTest {};

// The right thumb's Use button also aims: a newcomer who puts it down on the mop button and soon begins to sweep,
// before the mop has settled in the hand, still has the mop come and wipes with it as the view turns.
TEST_F(ToolHandOverByTouch, AUseHeldOnTheRightButtonAndDraggedSoonAfterStillBringsTheMopAndWipes) {
    player.Wait(0.6f);
    Dirt& stain = *Player::Find("Dirt/JanitorRoom/Vomit1").GetComponent<Dirt>();
    int strokes = 0;
    stain.OnStartDraw.Add(&stain, [&](Dirt&) { ++strokes; });
    player.PlaceAt(Flat(stain.Owner().Position()) + Vec3(0, 0, -1.1f));
    player.LookAt(stain.Owner());
    player.Wait(0.2f);
    for (const float before : {0.0f, 0.1f, 0.6f}) {
        SCOPED_TRACE(fmt::format("dragged after {} s", before));
        const Vec2 gaze = player.Gaze();
        const int strokesBefore = strokes;
        player.HoldFinger(Player::Find("Controls/Buttons/Use"));
        player.Wait(before);
        player.DragFinger({-60, 0}, 0.5f);
        EXPECT_EQ(Player::HeldType(), "Mop");
        EXPECT_GT(Abs(player.Gaze().x - gaze.x), 2.0f) << "the drag turns the view";
        player.DragFinger({60, 0}, 0.5f);
        EXPECT_GT(strokes, strokesBefore) << "the mop wiped the stain";
        player.LiftFinger();
        // Put away, for the next round to fetch it again.
        player.LookAt(player.EyePosition() + Vector::Up);
        player.Press(Verb::Grab);
        player.Wait(0.5f);
        ASSERT_EQ(Player::HeldType(), "");
        player.LookAt(stain.Owner());
        player.Wait(0.2f);
    }
    stain.OnStartDraw.RemoveAll(&stain);
}

}  // namespace
}  // namespace fernwick::test

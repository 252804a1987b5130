/*
 * Plays fake finger strokes on a canvas and compares what the touch surface, its buttons and its
 * panels announce with an expected string. The callbacks append words to one shared log in the
 * order they fire, so a missing, doubled or misplaced event shows up as a different string.
 * Reading the log usually empties it as well, which keeps one stroke's words out of the next
 * comparison. The last test stands apart and checks colour arithmetic and hex output.
 */
#include "game/player/input/touch/ColorExt.h"
#include "game/player/input/touch/CustomButton.h"
#include "game/player/input/touch/DraggingInputs.h"
#include "game/player/input/touch/PanelButton.h"
#include "support/EngineTest.h"
#include "support/Near.h"
#include "support/input/FakeInput.h"

namespace fernwick {
namespace {

using namespace engine::test;
using namespace engine::test::FakeInput;

// Levers placed at x 0 and y 0 ahead of the camera lie under this point. Its x is what a tap here
// logs, as in "tap(640)".
constexpr Vec2 Middle{640, 360};
constexpr Vec2 Corner{100, 600};

class TouchKitTest : public EngineTest {
protected:
    TouchKitTest() {
        Spawn(R"({"components": {"Camera": {}}})");
        canvas = Spawn(R"({"prefab": "ui/screen",
            "components": {"DraggingInputs": {"uiLayermask": "UI", "buttonLayer": "WorldButtons"}}})");
        DraggingInputs& surface = *canvas->GetComponent<DraggingInputs>();
        surface.OnTap.Add([this](Vec2 at) { heard += fmt::format("tap({}) ", int(at.x)); });
        surface.OnDragStart.Add([this] { heard += "start "; });
        // Zero deltas are left out, so a resting finger adds nothing to the log however many
        // frames it rests.
        surface.OnDrag.Add(
            [this](Vec2 delta) { heard += IsZero(delta) ? "" : fmt::format("drag({}) ", int(delta.x)); });
        surface.OnDragStop.Add([this] { heard += "stop "; });
        RunFrames();
    }

    /// What a finger causes that lands, moves to the right, rests and is lifted.
    std::string Stroke(Vec2 from, float pixels, float seconds = 0.05f) {
        // The landing and the move are both given before a frame runs, so the whole distance
        // arrives as one drag: 25 pixels log a single "drag(25)".
        FingerDown(1, from);
        FingerMove(1, from + Vec2(pixels, 0));
        RunSeconds(seconds);
        FingerUp(1, from + Vec2(pixels, 0));
        RunFrames();
        return std::exchange(heard, {});
    }

    CustomButton& SpawnButton() {
        CustomButton& button = *Spawn(R"({"prefab": "ui/custom_button"})", canvas).GetComponent<CustomButton>();
        button.OnPointerDownAction.Add([this] { heard += "down "; });
        button.OnPointerUpAction.Add([this] { heard += "up "; });
        button.OnClick.Add([this] { heard += "click "; });
        return button;
    }

    Ref<SceneObject> canvas;
    std::string heard;
};

// The limit lies between 25 and 26 pixels: up to it the lift still counts as a tap, beyond it a
// drag starts. The tap reports where the finger landed, 100, and not 125 where it was lifted. A
// finger that rests for 0.4 seconds starts a drag without moving.
TEST_F(TouchKitTest, ATouchIsATapUntilItGoesTooFarOrLastsTooLong) {
    EXPECT_EQ(Stroke(Corner, 25), "drag(25) tap(100) stop ");
    EXPECT_EQ(Stroke(Corner, 26), "start drag(26) stop ");
    EXPECT_EQ(Stroke(Corner, 0, 0.4f), "start stop ");

    FingerDown(1, Corner);
    // Losing focus ends the touch with a stop but must not count as a lift, which would log a tap.
    Post(FocusEvent{false});
    RunFrames();
    EXPECT_EQ(heard, "stop ");
}

// The second finger stays ignored even after the first is gone: its move by 50 pixels logs no
// drag, and its lift no second tap or stop.
TEST_F(TouchKitTest, ASecondFingerIsIgnoredForItsWholeLife) {
    FingerDown(1, Corner);
    FingerDown(2, Middle);
    FingerUp(1, Corner);
    FingerMove(2, Middle + 50.0f);
    RunFrames();
    FingerUp(2, Middle);
    RunFrames();
    EXPECT_EQ(heard, "tap(100) stop ");
}

TEST_F(TouchKitTest, TheUiKeepsATouchUnlessItIsADragSurfaceOrOnAnotherLayer) {
    // A plain panel swallows the stroke. Below a drag surface the drag goes through but the tap
    // does not. A panel on a layer outside the UI mask hides nothing, so the stroke reads as on
    // the bare canvas.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {R"({"prefab": "ui/panel"})", ""},
        {R"({"components": {"CameraDragSurface": {}}, "children": {"Pad": {"prefab": "ui/panel"}}})", "drag(5) stop "},
        {R"({"prefab": "ui/panel", "layer": "Effects"})", "drag(5) tap(640) stop "},
    };
    for (const auto& [description, expected] : cases) {
        SceneObject& cover = Spawn(description, canvas);
        EXPECT_EQ(Stroke(Middle, 5), expected) << description;
        // Switched off so that the next case meets its own cover alone.
        cover.SetActive(false);
    }
}

// A world button whose willingness can be switched. It logs its name when pressed, which tells
// near from far, and sums its drags in pulled instead of logging them, so a "drag" in the log
// always comes from the surface.
class Lever final : public Component, public ITouchButton {
public:
    bool Hovering() const override { return hovering; }
    bool MustHover() const override { return true; }
    bool AllowCameraMovementOnDrag() const override { return turnsCamera; }
    void OnPressDown() override { *heard += Owner().Name() + " "; }
    void OnPressUp() override { *heard += "up "; }
    void OnDrag(Vec2 delta) override { pulled += delta.x; }

    std::string* heard = nullptr;
    bool hovering = true;
    bool turnsCamera = false;
    float pulled = 0;
};

TEST_F(TouchKitTest, TheNearestWillingWorldButtonTakesTheTouch) {
    const auto spawnLever = [&](std::string_view name, float distance) -> Lever& {
        constexpr auto description =
            R"({{"name": "{}", "layer": "WorldButtons", "position": [0, 0, {}], "components": {{"BoxCollider": {{}}}}}})";
        return Spawn(fmt::format(description, name, distance)).AddComponent<Lever>([&](Lever& lever) {
            lever.heard = &heard;
        });
    };
    // This box is nearer than both levers but has no button and is not on the button layer, so it
    // must not block the touch.
    Spawn(R"({"position": [0, 0, 2], "components": {"BoxCollider": {}}})");
    Lever& far = spawnLever("far", 6);
    Lever& near = spawnLever("near", 4);

    // The lever gets the 40 pixels and the surface stays silent. There is no "start" either,
    // though 40 is past the tap limit.
    EXPECT_EQ(Stroke(Middle, 40), "near up stop ");
    EXPECT_EQ(near.pulled, 40);

    // A button that must be hovered and is not gets passed over, and the touch goes on to the one
    // behind it. As far lets the camera turn, the same 40 pixels are announced by the surface too.
    near.hovering = false;
    far.turnsCamera = true;
    EXPECT_EQ(Stroke(Middle, 40), "far drag(40) up stop ");
}

TEST_F(TouchKitTest, AButtonTakesPressesOnceItHasAppearedOrIsShown) {
    CustomButton& button = SpawnButton();
    RunSeconds(0.1f);
    // So soon after spawning the press is refused, yet the release is still announced, without a
    // click.
    EXPECT_EQ(Stroke(Middle, 0), "up ");
    RunSeconds(0.3f);
    EXPECT_EQ(Stroke(Middle, 0), "down up click ");

    // With game time stopped, hiding and showing must still run to their end, as they would have
    // to on a pause screen.
    Time::SetScale(0);
    button.Hide();
    EXPECT_EQ(std::exchange(heard, {}), "up ");
    RunSeconds(0.3f);
    EXPECT_FALSE(button.Owner().IsActive());

    // Three frames after Show the button already takes a press, without the wait that a fresh one
    // needs.
    button.Show();
    RunFrames(3);
    EXPECT_EQ(Stroke(Middle, 0), "down up click ");
    RunSeconds(0.5f);
    EXPECT_EQ(button.Graphics()[0].Graphic->GetColor(), button.Graphics()[0].Color);
}

TEST_F(TouchKitTest, AButtonThatIsOfNoUseIsDimAndLetsTouchesThrough) {
    CustomButton& button = SpawnButton();
    button.SetInteractable(false);
    RunSeconds(0.5f);
    EXPECT_EQ(button.Graphics()[0].Graphic->Alpha(), 0.5f);
    // The touch falls through to the surface behind, which takes it as a tap. Once the button is
    // interactable again it takes the very next touch.
    EXPECT_EQ(Stroke(Middle, 0), "tap(640) stop ");

    button.SetInteractable(true);
    EXPECT_EQ(Stroke(Middle, 0), "down up click ");
}

// A key that presses the button is heard as a finger is, and a finger and the key on it at once, in either order,
// make one press and one release; a dimmed button ignores the key.
TEST_F(TouchKitTest, AKeyPressesTheButtonAsAFingerAndWithOneOnItOnlyOnce) {
    CustomButton& button = SpawnButton();
    RunSeconds(0.6f);
    const auto key = [&](bool down) {
        button.PressByKey(down);
        RunFrames();
    };
    key(true);
    key(false);
    EXPECT_EQ(std::exchange(heard, {}), "down up click ");

    key(true);
    // The log holds the key's "down" alone. Its "up click" comes with the key's release below and
    // opens the next expected string.
    EXPECT_EQ(Stroke(Middle, 0), "down ") << "the finger's press and release go by while the key holds it";
    key(false);
    FingerDown(1, Middle);
    RunFrames();
    key(true);
    key(false);
    FingerUp(1, Middle);
    RunFrames();
    EXPECT_EQ(std::exchange(heard, {}), "up click down up click ");

    button.SetInteractable(false);
    key(true);
    key(false);
    EXPECT_EQ(heard, "");
}

TEST_F(TouchKitTest, APulseResumesAfterAPressAndCanBeStopped) {
    CustomButton& button = SpawnButton();
    const auto scale = [&] { return button.Owner().LocalScale().y; };
    button.EnablePulsing();
    RunSeconds(0.35f);
    EXPECT_TRUE(RunUntil([&] { return scale() > 1.06f; }, 1));

    FingerDown(1, Middle);
    RunSeconds(1);
    // After a whole second under the finger the scale is still the pressed one, so the pulse does
    // not run on beneath a press.
    EXPECT_FLOAT_EQ(scale(), 0.88f);
    FingerUp(1, Middle);
    EXPECT_TRUE(RunUntil([&] { return scale() > 1.06f; }, 1));

    button.StopPulseAnimation();
    RunSeconds(0.7f);
    EXPECT_EQ(scale(), 1);
}

TEST_F(TouchKitTest, APanelFollowsOneFingerAndIsReleasedOnlyOverItself) {
    PanelButton& panel =
        *Spawn(R"({"prefab": "ui/panel", "components": {"PanelButton": {}}})", canvas).GetComponent<PanelButton>();
    panel.Pressed.Add([&] { heard += "pressed "; });
    panel.UnPressed.Add([&] { heard += "released "; });
    EXPECT_EQ(Stroke(Middle, 10), "pressed released ");
    // Lifted at x 1240, off the panel, so no release is announced.
    EXPECT_EQ(Stroke(Middle, 600), "pressed ");

    FingerDown(1, Middle);
    FingerMove(1, Middle + Vec2(10, 0));
    FingerDown(2, Middle);
    FingerMove(2, Middle - Vec2(0, 50));
    // The drag value covers the last move alone: 138 - 10 = 128 pixels, and 128 / 1280 = 0.1. The
    // second finger's 50 pixels must leave y at 0.
    FingerMove(1, Middle + Vec2(138, 0));
    RunFrames();
    EXPECT_EQ(heard, "pressed ");
    EXPECT_TRUE(Near(panel.DragValue(), Vec2(0.1f, 0)));
}

TEST(ColorExt, WritesHexWithoutAHash) {
    // The average of (1, 0, 0, 0) and (1, 0, 0.4, 1) is (1, 0, 0.2, 0.5). In hex 0.2 * 255 = 51 is
    // 33, and 0.5 * 255 = 127.5 rounds up to 80.
    const Color color = ColorExt::Average(ColorExt::SetA(Color::Red, 0), ColorExt::SetB(Color::Red, 0.4f));
    EXPECT_EQ(ColorExt::ToHex(color), "FF0033");
    EXPECT_EQ(ColorExt::ToHexAlpha(color), "FF003380");
}

}  // namespace
}  // namespace fernwick

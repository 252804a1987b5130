/*
 * Runs a whole engine with a real window and checks that SDL touches, and a mouse and keyboard on
 * a virtual display, reach the buttons and the key state. Touches are pushed straight into SDL's
 * queue and need one step; input sent through the display is waited for.
 */
#include <SDL_events.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/widgets/Button.h"
#include "support/TemporaryFolder.h"
#include "support/input/VirtualDisplay.h"

namespace engine::test {
namespace {

/// A real window of 640 x 360 on a display of its own, with a button in its top left and its bottom right corner.
class RealInputTest : public testing::Test {
protected:
    RealInputTest() {
        const SceneObject& canvas =
            Instantiate(Prefab::FromData(Data::Parse(R"({"components": {"Canvas": {}}, "children": {
            "A": {"prefab": "ui/button", "components": {"RectTransform": {"anchor": "TopLeft", "position": [128, -72]}}},
            "B": {"prefab": "ui/button", "components": {"RectTransform": {"anchor": "BottomRight", "position": [-128, 72]}}}
        }})")));
        topLeft = canvas.Find("A")->GetComponent<Button>();
        bottomRight = canvas.Find("B")->GetComponent<Button>();
        topLeft->OnClick.Add([this] { ++clicks; });
        bottomRight->OnClick.Add([this] { ++clicks; });
        engine.SetDrawsMainCamera(false);
        engine.Step();
    }

    /// At fractions of the window, from its top left.
    static void Touch(Uint32 type, SDL_FingerID finger, float at) {
        // One fraction serves both axes: 0.1 is (64, 36) in the window, the middle of the first
        // button at (128, 72) canvas units, and 0.9 is the middle of the other.
        SDL_Event event{.tfinger = {.type = type, .touchId = 1, .fingerId = finger, .x = at, .y = at}};
        SDL_PushEvent(&event);
    }

    // Members are built in this order and destroyed in reverse, so the display and the folder are
    // there before the engine starts and outlast it.
    VirtualDisplay display{{640, 360}};
    TemporaryFolder folder;
    Engine engine{{.window = WindowSettings{.size = {640, 360}}, .manualClock = true, .dataFolder = folder.Path()}};
    Ref<Button> topLeft;
    Ref<Button> bottomRight;
    int clicks = 0;
};

TEST_F(RealInputTest, TwoFingersHoldTwoButtons) {
    Touch(SDL_FINGERDOWN, 5, 0.1f);
    Touch(SDL_FINGERDOWN, 6, 0.9f);
    engine.Step();
    EXPECT_TRUE(topLeft->IsPressed() && bottomRight->IsPressed());

    Touch(SDL_FINGERUP, 5, 0.1f);
    engine.Step();
    EXPECT_TRUE(!topLeft->IsPressed() && bottomRight->IsPressed());
    // Both buttons add to the same count, so one means that the finger still held has not clicked.
    EXPECT_EQ(clicks, 1);
}

TEST_F(RealInputTest, TheMouseClicksAndTheKeyboardIsHeard) {
    display.Send("mousemove 64 36 sleep 0.05 mousedown 1");
    // The press must have been seen before the release is sent; if it never comes, the test ends
    // here.
    ASSERT_TRUE(display.RunUntil([&] { return topLeft->IsPressed(); }));
    display.Send("mouseup 1 keydown w");
    EXPECT_TRUE(display.RunUntil([&] { return clicks == 1 && Input::IsHeld(Key::W); }));
    display.Send("keyup w");
    EXPECT_TRUE(display.RunUntil([&] { return !Input::IsHeld(Key::W); }));
}

}  // namespace
}  // namespace engine::test

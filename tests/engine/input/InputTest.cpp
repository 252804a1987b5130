/*
 * Feeds made-up device events through the engine and checks the fingers, keys, modes and actions
 * that come out. Events are queued first and take effect when a frame runs, so a test posts a
 * batch, steps a frame and compares what was heard. InputTest writes finger events down as short
 * lines; ActionTest adds its own lines for one action to the same list, which keeps everything in
 * order.
 */
#include "engine/input/Input.h"
#include "engine/input/actions/InputActionAsset.h"
#include "support/EngineTest.h"
#include "support/Near.h"
#include "support/input/FakeInput.h"

namespace engine::test {
namespace {

using namespace FakeInput;
using Lines = std::vector<std::string>;

class InputTest : public EngineTest {
protected:
    InputTest() {
        Input::OnFingerDown().Add([this](const Finger& f) { Note("down", f); });
        Input::OnFingerMove().Add([this](const Finger& f) { Note("move", f); });
        Input::OnFingerUp().Add([this](const Finger& f) { Note(f.canceled ? "cancel" : "up", f); });
    }

    void Note(std::string_view what, const Finger& finger) {
        // Only x is written, cut to a whole number, so tests tell positions apart by x alone.
        heard.push_back(fmt::format("{} {} at {}", what, finger.index, int(finger.position.x)));
    }

    /// What the next frame brings.
    Lines NextFrame() {
        RunFrames();
        // Taking the list empties it, so each call returns only what came since the last one.
        return std::exchange(heard, {});
    }

    Lines heard;
};

TEST_F(InputTest, FingersKeepTheirIndexAndFreedOnesAreReused) {
    // Device id 70 gets index 0 and 80 gets 1. Lifting 70 frees 0, which 90 then takes within the
    // same frame. The lift of an unknown id leaves no line.
    FingerDown(70, {1, 0});
    FingerDown(80, {2, 0});
    FingerUp(70, {1, 0});
    FingerMove(80, {3, 0});
    FingerDown(90, {4, 0});
    FingerUp(12345, {5, 0});
    EXPECT_EQ(NextFrame(), (Lines{"down 0 at 1", "down 1 at 2", "up 0 at 1", "move 1 at 3", "down 0 at 4"}));
}

TEST_F(InputTest, OnlyAFreeMouseIsAFinger) {
    MouseDown({10, 0});
    Post(MouseMoveEvent{{15, 0}, {5, 0}});
    EXPECT_EQ(NextFrame(), (Lines{"down 0 at 10", "move 0 at 15"}));

    // Capturing the cursor ends the mouse's finger where it last was, at 15. The release and press
    // that follow make no finger events.
    Input::SetCursorCaptured(true);
    MouseUp();
    MouseDown();
    Post(MouseMoveEvent{{}, {3, 1}});
    Post(MouseMoveEvent{{}, {4, 1}});
    EXPECT_EQ(NextFrame(), Lines{"cancel 0 at 15"});
    // Movement adds up over the frame's events, 3 + 4 and 1 + 1, and starts from zero in the next
    // frame.
    EXPECT_EQ(Input::State().MouseDelta(), Vec2(7, 2));
    RunFrames();
    EXPECT_EQ(Input::State().MouseDelta(), Vec2(0));
}

TEST_F(InputTest, LosingFocusReleasesAllFingersAndKeys) {
    FingerDown(1, {1, 0});
    MouseDown({2, 0});
    KeyDown(Key::W);
    NextFrame();

    Post(FocusEvent{false});
    // This finger was already canceled by the loss of focus, so its late lift must not be reported
    // again.
    FingerUp(1, {1, 0});
    EXPECT_EQ(NextFrame(), (Lines{"cancel 0 at 1", "cancel 1 at 2"}));
    EXPECT_FALSE(Input::IsHeld(Key::W));
    EXPECT_FALSE(Input::State().IsHeld(MouseButton::Left));
}

TEST_F(InputTest, TheModeFollowsWhatIsUsedUnlessTouchIsForced) {
    Tap({1, 1});
    RunFrames();
    EXPECT_EQ(Input::Mode(), InputMode::Touch);
    KeyDown(Key::W);
    RunFrames();
    EXPECT_EQ(Input::Mode(), InputMode::KeyboardAndMouse);

    // From here on a key press no longer switches the mode, as it did above.
    Input::ForceTouchMode();
    KeyDown(Key::A);
    RunFrames();
    EXPECT_EQ(Input::Mode(), InputMode::Touch);
}

class ActionTest : public InputTest {
protected:
    ActionTest() {
        // The actions member is built before this body runs, so the handlers can be added here,
        // ahead of Enable. Only Hit is written down; Walk and Click are read by value.
        for (InputAction* action : actions.Actions()) {
            if (action->Name() != "Hit") continue;
            action->Performed.Add([this] { heard.push_back("hit"); });
            action->Canceled.Add([this] { heard.push_back("end"); });
        }
        actions.Enable();
    }

    // Hit has two separate keys, Walk joins its keys into a direction, and Click passes on the
    // touch position only while a touch is pressed.
    InputActionAsset actions{Data::Parse(R"({"maps": [{"name": "Test",
        "actions": [{"name": "Hit"}, {"name": "Walk", "type": "Value", "initialStateCheck": true}, {"name": "Click"}],
        "bindings": [
            {"action": "Hit", "path": "<Keyboard>/leftCtrl"},
            {"action": "Hit", "path": "<Keyboard>/q"},
            {"action": "Walk", "path": "2DVector", "isComposite": true},
            {"action": "Walk", "name": "up", "path": "<Keyboard>/w", "isPartOfComposite": true},
            {"action": "Walk", "name": "left", "path": "<Keyboard>/a", "isPartOfComposite": true},
            {"action": "Click", "path": "OneModifier", "isComposite": true},
            {"action": "Click", "name": "Modifier", "path": "<Touchscreen>/touch*/Press", "isPartOfComposite": true},
            {"action": "Click", "name": "Binding", "path": "<Touchscreen>/position", "isPartOfComposite": true}]}]})"),
                             Input::State()};
};

TEST_F(ActionTest, AButtonSpansItsKeysAndMissesNoShortPress) {
    // Press and release fall in one frame, so comparing the key's state between frames would miss
    // both.
    KeyDown(Key::Q);
    KeyUp(Key::Q);
    EXPECT_EQ(NextFrame(), (Lines{"hit", "end"}));

    // Ctrl goes down before Q comes up, so the button is held throughout: one hit and no end until
    // focus is lost.
    KeyDown(Key::Q);
    KeyDown(Key::LeftCtrl);
    KeyUp(Key::Q);
    EXPECT_EQ(NextFrame(), Lines{"hit"});
    Post(FocusEvent{false});
    EXPECT_EQ(NextFrame(), Lines{"end"});
    EXPECT_EQ(actions.FindAction("Hit")->DisplayName(), "Ctrl");
}

TEST_F(ActionTest, DisablingCancelsAndOnlyValuesPickUpAHeldKeyAgain) {
    KeyDown(Key::Q);
    KeyDown(Key::W);
    // Drops the hit from Q, so that only what disabling causes is compared below.
    NextFrame();
    actions.Disable();
    EXPECT_EQ(actions.FindAction("Walk")->Value(), Vec2(0));

    actions.Enable();
    KeyDown(Key::A);
    // The end comes from Disable. Q is still down but raises no new hit, whereas Walk, with its
    // initial state check, takes up the held W and joins it with A.
    EXPECT_EQ(NextFrame(), Lines{"end"});
    EXPECT_TRUE(Near(actions.FindAction("Walk")->Value(), Normalized(Vec2(-1, 1))));
}

TEST_F(ActionTest, AModifierGatesItsBindingAndAFilterShutsOutDevices) {
    const InputAction& click = *actions.FindAction("Click");
    FingerDown(1, {30, 40});
    RunFrames();
    EXPECT_EQ(click.Value(), Vec2(30, 40));

    // The finger stays down, but with only the keyboard let through, the action is released.
    actions.Filter().devices = {InputDevice::Keyboard};
    FingerMove(1, {31, 40});
    RunFrames();
    EXPECT_FALSE(click.IsPressed());
}

TEST_F(InputTest, ABadMapNamesThePlace) {
    // The first binding names a control that the keyboard does not have, the second an action that
    // the map does not declare.
    for (const char* binding :
         {R"({"action": "A", "path": "<Keyboard>/nope"})", R"({"action": "B", "path": "<Mouse>/delta"})"}) {
        const Data document = Data::Parse(
            fmt::format(R"({{"maps": [{{"name": "M", "actions": [{{"name": "A"}}], "bindings": [{}]}}]}})", binding));
        try {
            InputActionAsset asset(document, Input::State());
            // Reached only if the constructor did not throw.
            ADD_FAILURE() << binding;
        } catch (const ContentError& error) {
            // The message must give the binding's index, so that whoever wrote the map can find
            // the entry.
            EXPECT_NE(std::string(error.what()).find("bindings[0]"), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace engine::test

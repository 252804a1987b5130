/*
 * Feeds fake key events through the desktop bindings and checks which receiver hears which phase
 * while receivers are added, replaced and removed. The receiver logs each callback as the action's
 * name, the first letter of its phase and a space, so one string shows both order and count.
 */
#include "game/player/input/desktop/PcInputAction.h"
#include "support/EngineTest.h"
#include "support/input/FakeInput.h"

namespace fernwick {
namespace {

using namespace engine::test;
using PcInputActionTest = EngineTest;

struct Receiver final : Object, PcInputAction::IGameControlsActions {
    void OnInfo(const InputAction::Context& context) override { Note(context); }
    void OnConsume(const InputAction::Context& context) override { Note(context); }
    void Note(const InputAction::Context& context) {
        heard += context.action.Name() + EnumName(context.phase)[0] + ' ';
    }

    std::string heard;
};

TEST_F(PcInputActionTest, EachReceiverHearsEachPhaseOnceUntilItIsReplaced) {
    PcInputAction actions;
    Receiver first;
    Receiver second;
    actions.Enable();
    actions.GameControls().AddCallbacks(&first);
    // The repeated add must change nothing, or first would log "InfoS InfoS".
    actions.GameControls().AddCallbacks(&first);
    FakeInput::KeyDown(Key::I);
    RunFrames();

    actions.GameControls().SetCallbacks(&second);
    FakeInput::KeyUp(Key::I);
    FakeInput::KeyDown(Key::R);
    RunFrames();
    actions.GameControls().RemoveCallbacks(&second);
    actions.Disable();

    EXPECT_EQ(first.heard, "InfoS InfoP ");
    EXPECT_EQ(second.heard, "InfoC ConsumeS ConsumeP ");

    InputAction* owner = nullptr;
    EXPECT_EQ(actions.FindBinding({.path = "<Keyboard>/leftCtrl"}, owner), 1);
    EXPECT_EQ(owner, &actions.GameControls().Attack());
}

}  // namespace
}  // namespace fernwick

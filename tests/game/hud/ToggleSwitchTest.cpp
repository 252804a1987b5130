/*
 * Checks that a switch shows one of two faces according to its toggle: at the start, on each
 * change while enabled, and once more on being enabled after a change it missed.
 */
#include "engine/ui/widgets/Toggle.h"
#include "game/hud/settings/ToggleSwitch.h"
#include "support/EngineTest.h"

namespace fernwick {
namespace {

using ToggleSwitches = engine::test::EngineTest;

TEST_F(ToggleSwitches, ExactlyOneFaceShowsAndFollowsTheToggleWhileEnabled) {
    SceneObject& root = Spawn(R"({"prefab": "ui/screen", "children": {"Switch": {"prefab": "ui/toggle",
        "components": {"Toggle": {"isOn": false}, "ToggleSwitch": {"onObject": "On1", "offObject": "Off1"}},
        "children": {"On1": {}, "Off1": {}}}}})");
    SceneObject& face = *root.Find("Switch");
    Toggle& toggle = *face.GetComponent<Toggle>();
    // Reads both faces afresh at each call, as (on, off), so a comparison also catches both
    // showing or neither. Changes are checked without running a frame, so they must take effect at
    // once.
    const auto faces = [&] { return std::pair(face.Find("On1")->IsActive(), face.Find("Off1")->IsActive()); };
    RunFrames();
    EXPECT_EQ(faces(), std::pair(false, true));

    toggle.SetOn(true);
    EXPECT_EQ(faces(), std::pair(true, false));
    face.GetComponent<ToggleSwitch>()->SetEnabled(false);
    toggle.SetOn(false);
    EXPECT_EQ(faces(), std::pair(true, false)) << "a disabled switch no longer listens";
    face.GetComponent<ToggleSwitch>()->SetEnabled(true);
    EXPECT_EQ(faces(), std::pair(false, true)) << "and catches up when enabled again";
}

}  // namespace
}  // namespace fernwick

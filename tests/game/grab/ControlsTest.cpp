/*
 * Drives the physical and ray-operated controls as a player would and counts their presses.
 * Sliders are moved by setting their joint or forcing a press, plates by sweeping a small
 * kinematic finger through them, and ray buttons by direct hover calls. Frames run between a
 * movement and its check, so that the controls can notice it.
 */
#include "game/grab/GrabTest.h"
#include "game/grab/activators/ArticulateActivator.h"
#include "game/grab/buttons/ButtonRayUI.h"
#include "game/grab/buttons/UIButton.h"

namespace fernwick::test {

class Controls : public GrabTest {
protected:
    /// A slider of one metre, with no spring unless the settings give it one.
    static ArticulateActivator& Slider(std::string_view settings) {
        // The joint runs from 0 to 1, so its position equals the share of travel used. The slider
        // stands at x = 3, clear of the finger's path at x = 0.
        auto& slider = Make<ArticulateActivator>(fmt::format(R"({{"position": [3, 2, 0],
            "components": {{"ArticulationBody": {{"immovable": true}}}}, "children": {{"Knob": {{"components": {{
                "ArticulationBody": {{"useGravity": false, "jointType": "Prismatic", "xDrive": {{"lowerLimit": 0, "upperLimit": 1}}}},
                "ArticulateActivator": {{{}}}}}}}}}}})",
                                                             settings));
        RunFrames();
        return slider;
    }

    /// Moves a finger along Z in small steps.
    static void Slide(SceneObject& finger, float from, float to) {
        // Both ends are visited. A sweep of 0.2 moves under 7 mm a step, less than the finger's 10
        // mm radius, so it cannot jump over a plate.
        for (int step = 0; step <= 30; ++step) {
            finger.SetPosition({0, 2, Lerp(from, to, step / 30.0f)});
            RunFrames();
        }
    }
    static SceneObject& Finger() {
        return Spawn(
            R"({"components": {"RigidBody": {"kinematic": true}, "SphereCollider": {"radius": 0.01}, "UICollider": {}}})");
    }
};

TEST_F(Controls, AnActivatorSwitchesOnAtHalfTravelAndOffBelowAThird) {
    // Without stiffness no spring pulls the knob away from the positions set below.
    ArticulateActivator& slider = Slider(R"("positionStiffness": 0)");
    int presses = 0;
    slider.OnPress.Add([&] { ++presses; });
    // The gap between the two thresholds prevents flicker: 0.35 keeps the control on, so the
    // return to 0.6 is no new press and the count stays at one.
    for (const auto& [position, on] :
         {std::pair(0.49f, false), {0.51f, true}, {0.35f, true}, {0.6f, true}, {0.29f, false}}) {
        slider.Body()->SetJointPosition({position, 0, 0});
        RunFrames(2);
        EXPECT_EQ(slider.CurrentState(), on) << position;
    }
    EXPECT_EQ(presses, 1);
}

TEST_F(Controls, AForcedPressEndsByItselfAndABlockedOneSwitchesNothing) {
    ArticulateActivator& slider = Slider(R"("autoReset": true)");
    slider.ForcePress();
    RunSeconds(0.9f);
    EXPECT_TRUE(slider.CurrentState());
    RunSeconds(0.6f);
    EXPECT_FALSE(slider.CurrentState() || slider.IsForcePressed());

    // Blocking is a routine, so it has to be started and given frames before the press.
    slider.StartRoutine(slider.ChangeBlockState(true));
    RunFrames(2);
    slider.ForcePress();
    RunSeconds(0.7f);
    // The knob still travels when blocked, reaching 0.7 after 0.7 s. That is well past the
    // switching point, so only the block explains the state staying off.
    EXPECT_NEAR(slider.Progress(), 0.7f, 0.06f);
    EXPECT_FALSE(slider.CurrentState());
}

TEST_F(Controls, APlateFiresFromTheFrontOnlyAndAgainAfterBeingDisabled) {
    auto& button = Make<UIButton>(R"({"position": [0, 2, 0], "components": {
        "BoxCollider": {"size": 0.1, "isTrigger": true}, "UIButton": {}}})");
    int presses = 0;
    button.OnPress.Add([&] { ++presses; });
    SceneObject& finger = Finger();
    // A pass from the +Z side, the back, must not count even though it crosses the whole plate.
    Slide(finger, 0.1f, -0.1f);
    EXPECT_EQ(presses, 0);
    // The finger withdraws before the plate is disabled, so the second round is a fresh approach.
    // It shows that disabling leaves no state behind that would stop the next press.
    for (const int expected : {1, 2}) {
        Slide(finger, -0.1f, 0);
        Slide(finger, 0, -0.1f);
        EXPECT_EQ(presses, expected);
        button.SetEnabled(false);
        button.SetEnabled(true);
    }
}

TEST_F(Controls, AGroupKeepsOneButtonIn) {
    SceneObject& group = Spawn(
        R"({"components": {"UIButtonGroup": {"buttons": [{"button": "A"}, {"button": "B", "categoryRoot": "Page"}]}},
        "children": {"Page": {}, "A": {"components": {"UIButton": {}}},
            "B": {"position": [0, 2, 0], "components": {"BoxCollider": {"size": 0.1, "isTrigger": true}, "UIButton": {}}}}})");
    const std::vector<Ref<UIButton>> buttons = group.GetComponentsInChildren<UIButton>();
    RunSeconds(0.3f);
    // The first button listed starts pressed in without being touched, and the page tied to B
    // stays hidden until B goes in.
    EXPECT_TRUE(buttons[0]->IsDown());
    EXPECT_FALSE(group.Find("Page")->IsActive());
    Slide(Finger(), -0.1f, 0);
    RunSeconds(0.3f);
    EXPECT_TRUE(!buttons[0]->IsDown() && buttons[1]->IsDown() && group.Find("Page")->IsActive());
}

TEST_F(Controls, ARayButtonStaysLitUntilTheLastRayLeaves) {
    auto& button = Make<ButtonRayUI>(R"({"children": {"Label": {}}, "components": {
        "ButtonRayUI": {}, "MonitorGlow": {"renderers": [], "button": ".", "label": "Label"}}})");
    const SceneObject& label = *button.Owner().Find("Label");
    // Any component can identify a ray, so the button itself serves as the second one. Hovers are
    // tracked per source: the label stays lit after the left leaves because the right is still
    // there.
    const Component &left = Hand(), &right = button;
    button.Hover(left);
    button.Hover(right);
    button.Unhover(left);
    EXPECT_TRUE(label.IsActive());
    button.Unhover(right);
    EXPECT_FALSE(label.IsActive());
}

}  // namespace fernwick::test

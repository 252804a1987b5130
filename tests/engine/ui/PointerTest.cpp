/*
 * Drives the pointer path from fake fingers and a fake mouse to the components that hear them:
 * buttons, a joystick, a toggle, a world canvas and a collider. A test builds its scene, sends
 * input at pixel positions, runs frames so that it is handled, and then looks at what the handlers
 * recorded. Button tests share one string of letters, which is emptied each time it is read.
 */
#include "UiTest.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/events/FreeCursor.h"
#include "engine/ui/widgets/Joystick.h"
#include "engine/ui/widgets/Toggle.h"

namespace engine::test {
namespace {

using namespace FakeInput;

// The centre of the 1280 x 720 screen, where these tests expect a button that is given no
// position.
constexpr Vec2 Middle{640, 360};
constexpr Vec2 Elsewhere{1200, 700};

class PointerTest : public UiTest {
protected:
    /// Notes "d", "u" and "c" for down, up and click.
    void Listen(Button& button) {
        button.OnDown.Add([this] { heard += 'd'; });
        button.OnUp.Add([this] { heard += 'u'; });
        button.OnClick.Add([this] { heard += 'c'; });
    }

    std::string NextFrame() {
        RunFrames();
        // Taking the letters out as they are read lets each expectation see just what came since
        // the last one.
        return std::exchange(heard, {});
    }

    std::string heard;
};

TEST_F(PointerTest, AButtonClicksOnlyWhenLiftedOverItAndNeverStaysDown) {
    Build(R"("Ok": {"prefab": "ui/button"})");
    Listen(Get<Button>("Ok"));
    // With game time standing still the button must still shrink under the finger.
    Time::SetScale(0);

    FingerDown(1, Middle);
    RunSeconds(0.2f);
    EXPECT_LT(At("Ok").LocalScale().y, 0.9f);
    FingerUp(1, Middle);
    EXPECT_EQ(NextFrame(), "duc");

    FingerDown(1, Middle);
    FingerUp(1, Elsewhere);
    EXPECT_EQ(NextFrame(), "du");

    MouseDown(Middle);
    // Losing the window's focus ends the press without any mouse up: the button hears its up, but
    // no click.
    Post(FocusEvent{false});
    EXPECT_EQ(NextFrame(), "du");

    FingerDown(1, Middle);
    RunFrames(3);
    // Switching the button off ends its press, so the finger's own lift afterwards must not add a
    // second "u". Its scale must also be back at one, though it was switched off while shrunk.
    At("Ok").SetActive(false);
    FingerUp(1, Middle);
    EXPECT_EQ(NextFrame(), "du");
    EXPECT_EQ(At("Ok").LocalScale(), Vector::One);
}

TEST_F(PointerTest, AButtonMayDestroyItsDialogWhileItIsPressed) {
    Build(R"("Ok": {"prefab": "ui/button"})");
    Listen(Get<Button>("Ok"));
    // The canvas goes away from inside the button's own handler, and the up must still be heard.
    // The listeners write to the test, not to the button, so they may run that late.
    Get<Button>("Ok").OnDown.Add([&] { canvas->Destroy(); });
    FingerDown(1, Middle);
    RunFrames();
    FingerUp(1, Middle);
    EXPECT_EQ(NextFrame(), "du");
}

TEST_F(PointerTest, OnlyWhatIsInFrontShownAndReachableIsPressed) {
    Build(R"("Window": {"components": {"RectTransform": {"size": [100, 300]}, "RectMask": {}, "CanvasGroup": {}},
                        "children": {"Ok": {"prefab": "ui/button"}}})");
    Listen(Get<Button>("Window/Ok"));
    const auto tap = [&](Vec2 point) {
        Tap(point);
        return NextFrame();
    };
    // The window is 100 wide and so ends 50 from the centre; a point 70 to the right is cut off by
    // its mask.
    EXPECT_EQ(tap(Middle + Vec2(70, 0)), "");

    SceneObject& cover = Spawn(R"({"components": {"Canvas": {"sortOrder": 1}, "CanvasGroup": {}},
                                   "children": {"Backdrop": {"prefab": "ui/backdrop"}}})");
    EXPECT_EQ(tap(Middle), "");
    EXPECT_TRUE(FreeCursor::IsWanted());
    // Hidden by its group, the backdrop neither stops the tap nor asks for the cursor any more,
    // although its objects still exist.
    cover.GetComponent<CanvasGroup>()->SetVisible(false);
    EXPECT_EQ(tap(Middle), "duc");
    EXPECT_FALSE(FreeCursor::IsWanted());

    Get<CanvasGroup>("Window").SetInteractable(false);
    EXPECT_EQ(tap(Middle), "");
}

TEST_F(PointerTest, OneThumbSteersWhileAnotherFlipsAToggle) {
    Build(R"("Stick": {"prefab": "ui/joystick"}, "Sound": {"prefab": "ui/toggle"})");
    // Two pixels now make one canvas unit, which is why the toggle in the centre is tapped at
    // Middle * 2.
    Resize({2560, 1440});
    const Joystick& stick = Get<Joystick>("Stick");
    std::vector<bool> changes;
    Get<Toggle>("Sound").OnValueChanged.Add([&](bool on) { changes.push_back(on); });

    FingerDown(1, {500, 500});
    RunFrames();
    EXPECT_EQ(stick.Direction(), Vec2(0));

    // The move of (900, 1200) is 1500 long, so the direction is (900 / 1500, 1200 / 1500) = (0.6,
    // 0.8), with a length of one however far the thumb goes.
    FingerMove(1, {500 + 900, 500 + 1200});
    FingerDown(2, {100, 100});
    FingerUp(2, {100, 100});
    Tap(Middle * 2.0f);
    RunFrames();
    EXPECT_TRUE(Near(stick.Direction(), Vec2(0.6f, 0.8f)));
    EXPECT_EQ(changes, std::vector{true});
    EXPECT_TRUE(At("Sound/On").IsActive());

    FingerUp(1, Middle);
    RunFrames();
    EXPECT_EQ(stick.Direction(), Vec2(0));
    EXPECT_EQ(Get<RectTransform>("Stick/Base").AnchoredPosition(), Vec2(180, 160));
}

class HitRecorder final : public Component, public IPointerHandler {
public:
    void OnPointerDown(const PointerEvent& event) override { point = event.hit.worldPoint; }

    // Empty until a press arrives, so an empty point proves that nothing was hit.
    std::optional<Vec3> point;
};

TEST_F(PointerTest, AWorldCanvasReportsWhereItWasTouched) {
    Spawn(R"({"components": {"Camera": {"fieldOfView": 90}}})");
    auto& sign =
        Spawn(R"({"prefab": "ui/world", "position": [0.5, 0, 2], "components": {"Image": {"raycastTarget": true}}})")
            .AddComponent<HitRecorder>();
    Tap(Middle - Vec2(10, 0));
    RunFrames();
    EXPECT_FALSE(sign.point);
    // Half the field of view is 45 degrees over 360 pixels, so at a depth of 2 one unit is 180
    // pixels. The sign's centre at x = 0.5 is 90 pixels right of the middle, and 36 pixels up is
    // 0.2.
    Tap(Middle + Vec2(90, 36));
    RunFrames();
    EXPECT_TRUE(Near(sign.point.value(), Vec3(0.5f, 0.2f, 2), 1e-3f));
}

TEST_F(PointerTest, AColliderReportsWhereItWasTouchedUnlessTheUiIsInTheWay) {
    Spawn(R"({"components": {"Camera": {"fieldOfView": 90}, "PhysicsRaycaster": {}}})");
    // The recorder sits on the parent and the collider on its child, so the press has to travel up
    // to be heard.
    auto& table =
        Spawn(R"({"position": [0, 0, 3], "children": {"Top": {"components": {"BoxCollider": {"size": [4, 4, 2]}}}}})")
            .AddComponent<HitRecorder>();
    Build(R"("Ok": {"prefab": "ui/button"})");
    Tap(Middle);
    RunFrames();
    EXPECT_FALSE(table.point);
    // The box is 2 deep around z = 3, so its front is at z = 2, where 180 pixels are one unit: the
    // hit is (0, 1, 2).
    Tap(Middle + Vec2(0, 180));
    RunFrames();
    EXPECT_TRUE(Near(table.point.value(), Vec3(0, 1, 2), 1e-3f));
}

}  // namespace
}  // namespace engine::test

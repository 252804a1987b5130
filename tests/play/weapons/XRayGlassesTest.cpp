/*
 * Checks that a render pass is active only while the glasses are held and for a moment after they
 * are dropped. One test photographs the same wall before and after the grab, so control runs from
 * bare view to pickup, comparison and release.
 */
#include "engine/render/pipeline/Rendering.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/weapons/wearables/UltraGlasses.h"
#include "play/support/PlayTest.h"
#include "support/render/PictureTest.h"

namespace fernwick::test {
namespace {

bool XRayOn() { return Rendering::FindPass("XRayRenderObjects")->IsActive(); }

/// The x-ray glasses from the janitor's counter, looked through at the wall towards the bar, with the club behind it.
class XRayGlasses : public PlayTest {
protected:
    XRayGlasses() : PlayTest(InputMode::Touch, Crowd::In) {}
};

TEST_F(XRayGlasses, InTheHandTheyShowGuestsThroughAWallAndLetGoTheViewClearsAThirdOfASecondLater) {
    // Both pictures need this identical pose, or the pixel comparison would count camera movement
    // as glowing guests.
    const auto wall = [&] {
        player.PlaceAt({9.0f, 0, -9.6f}, 0);
        player.LookAt(Vec3{8.6f, 1.3f, -6.0f});
        player.Wait(0.2f);
    };
    wall();
    // Taken before the grab, as the baseline for the later comparison.
    const Bitmap plain = Player::TakePicture("gadgets_xray_off");
    EXPECT_FALSE(XRayOn());

    player.PlaceAt({9.6f, 0, -10.9f}, 90);
    player.Wait(0.1f);
    player.LookAt("Props/Janitor/XRayGlasses1");
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    player.Wait(0.5f);
    const Ref<Component> held = Get<IHeldItemProvider>().HeldItem().As<Component>();
    ASSERT_TRUE(held && held->Owner().Name() == "XRayGlasses1");
    EXPECT_TRUE(XRayOn());
    wall();
    const Bitmap through = Player::TakePicture("gadgets_xray_on");
    EXPECT_GT(engine::test::CountDifferences(plain, through, 0.05f), 500) << "guests glow through the wall";

    player.LookAt(player.Position() + Vec3(0, -0.5f, 1.5f));
    player.Press(Verb::Grab);
    player.Wait(0.2f);
    EXPECT_TRUE(XRayOn()) << "a moment after the drop";
    // The waits add up to 0.2 + 0.15 = 0.35 s, just past the 0.3 s limit.
    player.Wait(0.15f);
    EXPECT_FALSE(XRayOn()) << "gone 0.3 s after it";
}

}  // namespace
}  // namespace fernwick::test

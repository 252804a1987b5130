/*
 * Checks two wearables by the rendering state they change: the glasses switch an X-ray pass, and
 * the gas mask fades a global shader value. Both effects take time, so the tests step the clock to
 * either side of each deadline.
 */
#include "engine/render/pipeline/Rendering.h"
#include "game/weapons/WeaponsTest.h"
#include "game/weapons/wearables/GasMask.h"
#include "game/weapons/wearables/UltraGlasses.h"

namespace fernwick {
namespace {

using namespace engine::test;

bool XRayOn() { return Rendering::FindPass("XRayRenderObjects")->IsActive(); }

TEST_F(WeaponsTest, TheGlassesSwitchTheXRayOffAThirdOfASecondAfterTheLastLetGoUnlessTakenAgain) {
    UltraGlasses& glasses = *Spawn(R"({"components": {"UltraGlasses": {}}})").GetComponent<UltraGlasses>();
    RunFrames();
    EXPECT_FALSE(XRayOn());
    glasses.UpdateXRayFeatureState(true);
    EXPECT_TRUE(XRayOn());
    glasses.UpdateXRayFeatureState(false);
    RunSeconds(0.2f);
    glasses.UpdateXRayFeatureState(true);
    // Now 0.5 s after the first let-go, well past the third of a second, so a switch-off that was
    // not called off would show.
    RunSeconds(0.3f);
    EXPECT_TRUE(XRayOn()) << "taken again in time, it never goes off";
    glasses.UpdateXRayFeatureState(false);
    RunSeconds(0.1f);
    glasses.UpdateXRayFeatureState(false);
    EXPECT_TRUE(glasses.IsSwitchingOff()) << "one switch-off pending";
    // This is 0.35 s after the first let-go but only 0.25 s after the second, which tells the two
    // countings apart.
    RunSeconds(0.25f);
    EXPECT_TRUE(XRayOn()) << "counted from the second let-go";
    RunSeconds(0.1f);
    EXPECT_FALSE(XRayOn());
}

TEST_F(WeaponsTest, TheGasMaskFadesItsGradientInHalfASecondToItsMultiplierAndBack) {
    GasMask& mask =
        *Spawn(R"({"components": {"GasMask": {"loopSound": "sounds/gadgets#mask_breath"}}})").GetComponent<GasMask>();
    RunFrames();
    const PropertyId multiplier("HightGradientMultiplier");
    mask.Execute();
    RunSeconds(0.25f);
    EXPECT_GT(Rendering::Globals().GetFloat(multiplier), 0.35f) << "half-way";
    mask.Execute();
    EXPECT_TRUE(mask.IsPlayingSound());
    // Longer than a whole fade of 0.5 s, so the value has settled even if the second Execute began
    // the fade anew.
    RunSeconds(0.55f);
    EXPECT_NEAR(Rendering::Globals().GetFloat(multiplier), 0.3f, 1e-5f);
    EXPECT_FLOAT_EQ(mask.ExecuteStep(), 1);
    mask.Stop();
    EXPECT_FALSE(mask.IsPlayingSound());
    RunSeconds(0.55f);
    EXPECT_NEAR(Rendering::Globals().GetFloat(multiplier), 1, 1e-5f);
}

}  // namespace
}  // namespace fernwick

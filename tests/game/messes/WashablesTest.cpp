/*
 * Washes two kinds of object in steps and checks the progress, the material value that shows it,
 * and the moment when washing is complete. The first test drives a single material through its
 * lower and upper limits. The second drives a container with two painted surfaces and a progress
 * detector, where completion must also reach the detector and its listeners. Both read the result
 * from the renderer's current material, since washing may replace the one it started with.
 */
#include "engine/render/renderers/Renderer.h"
#include "game/messes/dishwasher/WashableMaterialObject.h"
#include "game/messes/dishwasher/WashablePaintable.h"
#include "game/painting/PaintingTest.h"
#include "game/painting/surfaces/SimpleWorldspacePaintable.h"

namespace fernwick::test {
namespace {

const PropertyId WashStep("_WashStep");

using Washables = PaintingTest;

TEST_F(Washables, AMaterialIsWashedStepByStepOnItsOwnCopyFromALittleBelowZeroAndThenNoMore) {
    SceneObject& cup = Spawn(R"({"components": {
        "MeshRenderer": {"mesh": "primitives#quad", "material": "materials/painting/stain"},
        "WashableMaterialObject": {"renderer": "."}}})");
    WashableMaterialObject& washable = *cup.GetComponent<WashableMaterialObject>();
    Renderer& renderer = *cup.GetComponent<Renderer>();
    // Taken before the first wash, so that the later comparison can tell whether the renderer has
    // been given a material of its own.
    const Asset<Material> shared = renderer.SharedMaterial();
    RunFrames();
    EXPECT_FLOAT_EQ(washable.WashProgress(), -0.1f);

    washable.UpdateWashProgress(0.5f);
    // Progress starts at -0.1, so adding 0.5 gives 0.4.
    EXPECT_FLOAT_EQ(washable.WashProgress(), 0.4f);
    EXPECT_FLOAT_EQ(renderer.SharedMaterial()->GetFloat(WashStep), 0.4f);
    EXPECT_NE(renderer.SharedMaterial(), shared) << "on the renderer's own material";
    EXPECT_FALSE(washable.IsWashed());

    // 0.4 - 5 would be -4.6, which is held at the starting value of -0.1.
    washable.UpdateWashProgress(-5);
    EXPECT_FLOAT_EQ(washable.WashProgress(), -0.1f) << "never below where it starts";
    // -0.1 + 3 would be 2.9, which is held at 1; reaching 1 is what makes the object washed, and
    // from then on a negative step is ignored.
    washable.UpdateWashProgress(3);
    EXPECT_TRUE(washable.IsWashed());
    EXPECT_FLOAT_EQ(renderer.SharedMaterial()->GetFloat(WashStep), 1);
    washable.UpdateWashProgress(-0.5f);
    EXPECT_FLOAT_EQ(washable.WashProgress(), 1) << "washed, it stays so";
}

TEST_F(Washables, PaintedSurfacesAreWashedTogetherAndOnceThroughShowCleanAndReportEveryDetectorPainted) {
    SceneObject& tray = Spawn(R"({"components": {"PaintableContainer": {}, "WashablePaintable": {}},
        "children": {
            "Top": {"components": {
                "MeshRenderer": {"mesh": "primitives#quad", "material": "materials/painting/stain"},
                "SimpleWorldspacePaintable": {"resolution": 32}}},
            "Rim": {"components": {
                "MeshRenderer": {"mesh": "primitives#quad", "material": "materials/painting/stain"},
                "SimpleWorldspacePaintable": {"resolution": 32}}},
            "Dirt": {"components": {
                "MeshRenderer": {"mesh": "primitives#quad", "material": "materials/painting/stain"},
                "InstancedWorldspacePaintable": {}, "PaintableProgressDetector": {"progressThreshold": 0.9}}}}})");
    WashablePaintable& washable = *tray.GetComponent<WashablePaintable>();
    PaintableProgressDetector& detector = *tray.Find("Dirt")->GetComponent<PaintableProgressDetector>();
    int completions = 0;
    // The handler counts its calls instead of setting a flag, so a second report would be noticed.
    detector.PaintingCompleted.Add([&] { ++completions; });
    RunFrames();
    // Looks the material up anew on each call, because a reference kept from before the first wash
    // could be to a material no longer in use.
    const auto step = [&](std::string_view part) {
        return tray.Find(part)->GetComponent<Renderer>()->SharedMaterial()->GetFloat(WashStep);
    };

    // The same start of -0.1 applies here: -0.1 + 0.6 = 0.5, and both surfaces must show the one
    // shared progress.
    washable.UpdateWashProgress(0.6f);
    EXPECT_FLOAT_EQ(step("Top"), 0.5f);
    EXPECT_FLOAT_EQ(step("Rim"), 0.5f);
    EXPECT_FALSE(washable.IsWashed());
    EXPECT_EQ(completions, 0);

    // 0.5 + 0.6 passes 1 and completes the wash. The surfaces then go to 0, not 1, unlike the
    // single material above.
    washable.UpdateWashProgress(0.6f);
    EXPECT_TRUE(washable.IsWashed());
    EXPECT_FLOAT_EQ(step("Top"), 0) << "through, the surfaces show clean";
    EXPECT_FLOAT_EQ(step("Rim"), 0);
    // Nothing was painted in this test, so the detector's full progress can come only from the
    // completed wash.
    EXPECT_TRUE(detector.IsPainted());
    EXPECT_FLOAT_EQ(detector.Progress(), 1);
    EXPECT_EQ(completions, 1);
    // Washing on after completion must not raise the event again.
    washable.UpdateWashProgress(1);
    EXPECT_EQ(completions, 1) << "once";
}

}  // namespace
}  // namespace fernwick::test

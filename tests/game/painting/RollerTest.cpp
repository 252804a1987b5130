/*
 * Drives a paint roller through the eye it casts from: the eye is turned to a target, painting
 * starts, some frames run and painting stops. The same Paint call dips the roller or coats the
 * wall depending on what the eye faces, so aiming has to come first. One test leaves the roller
 * dry, the other dips it before it goes to the wall. Results are read from the wall's texture
 * layer and from shader values on the tin's material.
 */
#include "PaintingTest.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/scene/services/Installer.h"
#include "game/painting/roller/PaintBrush.h"
#include "game/painting/roller/PaintBrushVarnish.h"
#include "game/painting/roller/PaintBucketColorArea.h"
#include "game/player/camera/PlayerCamera.h"

namespace fernwick::test {
namespace {

/// Binds the eye that the roller casts from.
struct RollerEye final : Installer {
    static void Describe(Schema<RollerEye>& schema);
    void InstallBindings(Container& services) override { services.Bind(GetComponent<PlayerCamera>()); }
};
void RollerEye::Describe(Schema<RollerEye>& schema) { schema.NoSettings(); }

/// A graffito facing an eye two metres away, a roller without a coat, and two tins beside the eye.
class Roller : public PaintingTest {
protected:
    Roller() {
        Spawn(R"({"components": {"MiddlewareAudioService": {}, "AudioManagerInstaller": {}}})");
        eye = Spawn(R"({"position": [0, 0, -2], "components": {"Camera": {}, "CameraBrain": {},
            "PlayerCamera": {"brain": ".", "playerVcam": "View"}, "RollerEye": {}},
            "children": {"View": {"components": {"VirtualCamera": {}}}}})");
        wall = &SpawnStain();
        wall->paintable->SetCategory(PaintableCategory::Graffity);
        wall->container->Owner().AddComponent<BoxCollider>().SetSize({1, 1, 0.01f});
        // The painter starts out white, a colour neither tin holds. White on the wall would fail
        // the check for red below 60, so a passing test shows that the coat came from the dip.
        roller = Spawn(R"({"position": [0, -0.3, -1.6], "components": {
            "SimpleWorldspacePainter": {"paintMaterial": "materials/painting/coat", "color": "#ffffff",
                                        "category": "Graffity", "brushSize": 0.3, "brushHardness": 1},
            "PaintBrush": {"painter": ".", "distance": 3, "layerMask": ["Default"]},
            "PaintBrushVarnish": {"paintBrush": "."}}})")
                     .GetComponent<PaintBrush>();
        // The tins stand at x = -0.5 and 0.5 with boxes 0.2 wide, covering -0.6 to -0.4 and 0.4 to
        // 0.6, so a look at the centre of one does not meet the other.
        tins = Spawn(R"({"position": [0, -1, -1.5], "components": {"PaintBucketColorChanger": {
                "colorPalletes": [
                    {"colorArea": "Green", "paintData": {"paintColor": "#00ff00", "nailBrushMaterial": {
                        "base": "materials/painting/roller_coat", "properties": {"_BrushColor": "#20c020"}}}},
                    {"colorArea": "Red", "paintData": {"paintColor": "#ff0000", "nailBrushMaterial": {
                        "base": "materials/painting/roller_coat", "properties": {"_BrushColor": "#c02020"}}}}],
                "slapPower": 1, "slapMaxPower": 5, "minMaxRadius": [0.05, 0.2]}},
            "children": {
                "Green": {"position": [-0.5, 0, 0], "components": {"BoxCollider": {"size": 0.2}, "PaintBucketColorArea": {},
                    "MeshRenderer": {"mesh": "primitives#quad", "material": {"base": "materials/painting/paint_surface"}}}},
                "Red": {"position": [0.5, 0, 0], "components": {"BoxCollider": {"size": 0.2}, "PaintBucketColorArea": {},
                    "MeshRenderer": {"mesh": "primitives#quad", "material": {"base": "materials/painting/paint_surface"}}}}}})");
        RunFrames(2);
    }

    // Turns the eye and leaves the roller where it is. The point must differ from the eye's
    // position, or the direction has no length.
    void LookAt(Vec3 point) { eye->SetRotation(LookRotation(point - eye->Position())); }
    Ref<PaintBucketColorArea> Tin(std::string_view name) const {
        return tins->Find(name)->GetComponent<PaintBucketColorArea>();
    }

    Ref<SceneObject> eye;
    Stain* wall = nullptr;
    Ref<PaintBrush> roller;
    Ref<SceneObject> tins;
};

TEST_F(Roller, PaintsNothingBeforeItHasACoat) {
    LookAt({0, 0, 0});
    roller->Paint();
    RunFrames(10);
    roller->StopPainting();
    RunFrames(12);
    // An index of -1 means the wall holds no texture layer: ten frames of painting and twelve more
    // after it did not make it take one.
    EXPECT_EQ(wall->paintable->RenderTextureArrayIndex(), -1);
    EXPECT_FALSE(roller->GetComponent<PaintBrushVarnish>()->OpacityInitialized());
}

TEST_F(Roller, ADipGivesItACoatAndItsTinsPaintAndEachDipRipplesTheOtherSlot) {
    const Ref<PaintBucketColorArea> green = Tin("Green");
    LookAt(green->Owner().Position());
    roller->Paint();
    RunFrames(3);
    roller->StopPainting();
    EXPECT_TRUE(roller->GetComponent<PaintBrushVarnish>()->OpacityInitialized());
    EXPECT_EQ(roller->PaintColorData(), green->PaintData());
    // Its start took the first slot, so the dip rippled in the second.
    EXPECT_EQ(green->SlapId(), 0);
    const Material& surface = *green->Owner().GetComponent<MeshRenderer>()->SharedMaterial();
    // Slots count from 0, so the suffix 1 is the second one. The radius equals the lower end of
    // minMaxRadius, 0.05, as the power is 0.
    EXPECT_EQ(surface.GetFloat(PropertyId("_SlapPower1")), 0) << "a still roller";
    EXPECT_EQ(surface.GetFloat(PropertyId("_SoftBodyHitRadius1")), 0.05f) << "the smallest ripple";
    EXPECT_GT(surface.GetFloat(PropertyId("_HitTime1")), 0);

    LookAt({0, 0, 0});
    roller->Paint();
    RunFrames(6);
    roller->StopPainting();
    RunFrames(12);
    // Stops the test here if the wall got no layer, because the layer number is used for the read
    // just below.
    ASSERT_GE(wall->Layer(), 0);
    const Bitmap paint = layers->SharedRenderTexture()->Read(wall->Layer());
    // Offset of the centre pixel, row times width plus column, at four bytes a pixel. Byte 0 is
    // red and byte 1 is green.
    const size_t middle = (paint.height / 2 * paint.width + paint.width / 2) * 4;
    // The tin's paintColor has green 255 and passes. The _BrushColor of its brush material has
    // green 0xc0, which is 192, and would fail.
    EXPECT_GT(paint.bytes[middle + 1], 200) << "green";
    EXPECT_LT(paint.bytes[middle], 60);

    // Back and forth between the tins: each dip takes the other slot of its tin's ripples.
    for (const char* name : {"Red", "Green", "Red"}) {
        LookAt(Tin(name)->Owner().Position());
        roller->Paint();
        RunFrames(2);
        roller->StopPainting();
    }
    // The slot flips with each dip. Green went to 0 on its first dip and to 1 on its second; Red
    // was dipped twice in the loop and stands at 1 as well.
    EXPECT_EQ(Tin("Red")->SlapId(), 1);
    EXPECT_EQ(green->SlapId(), 1);
    EXPECT_EQ(roller->PaintColorData(), Tin("Red")->PaintData());
}

}  // namespace
}  // namespace fernwick::test

/*
 * Takes pictures with an instant camera and checks the printing that follows. StartCapture makes
 * the photo at once, shows it on the square and sends the card from its inner slot to the outer
 * one over the next second. CancelCapture undoes all three, and does nothing when no capture is
 * running.
 */
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/texture/RenderTexture.h"
#include "game/weapons/WeaponsTest.h"
#include "game/weapons/polaroid/Polaroid.h"

namespace fernwick {
namespace {

using namespace engine::test;

/// A camera lying about, its card between a slot inside and one out front.
class InstantCameraTest : public WeaponsTest {
protected:
    InstantCameraTest() {
        Spawn(R"({"components": {"PickupPoolingInstaller": {"pooling": "."}, "PickupPooling": {}}})");
        // Kinematic, so the camera stays put while the card's local pose is measured. The card has
        // 0.2 m and 90 degrees to travel from In to Out.
        camera = Spawn(R"({"components": {"RigidBody": {"kinematic": true}, "BoxCollider": {}, "Pickup": {},
            "Polaroid": {"pickup": ".", "camera": "Lens:Camera", "resolution": 16, "resolutionPhoto": 32,
                         "photoCardTransform": "Slot", "photoSquare": "Square:MeshRenderer",
                         "photoCardLerp": {"transform": "Card", "from": "In", "to": "Out"}}},
            "children": {"Lens": {"position": [0, 0, 0.1], "components": {"Camera": {}}}, "Slot": {},
                         "Square": {"components": {"MeshRenderer": {"mesh": "primitives#quad"}}},
                         "In": {"position": [0, 0, 0]}, "Out": {"position": [0, 0, 0.2], "rotation": [0, 90, 0]},
                         "Card": {}}})")
                     .GetComponent<Polaroid>();
        card = camera->Owner().Find("Card");
        square = camera->Owner().Find("Square")->GetComponent<MeshRenderer>();
        RunFrames();
    }

    Ref<Polaroid> camera;
    Ref<SceneObject> card;
    Ref<MeshRenderer> square;
};

TEST_F(InstantCameraTest, AShotWhilePrintingTakesNothingAndACancelSnapsTheCardBackAndLetsThePictureGo) {
    EXPECT_FALSE(camera->IsLiveViewOn()) << "not while it lies about";
    camera->CancelCapture();
    EXPECT_FALSE(camera->IsCapturing()) << "nothing to cancel";
    camera->StartCapture();
    // Kept to compare with later: a second shot would put another texture in its place.
    const Asset<RenderTexture> photo = camera->Photo();
    ASSERT_TRUE(photo);
    EXPECT_EQ(square->Properties().GetTexture("_BaseMap"), photo);
    RunSeconds(0.5f);
    // Half a second is half the way: 0.1 of 0.2 m, and 45 of 90 degrees below.
    EXPECT_NEAR(card->LocalPosition().z, 0.1f, 0.02f) << "half-way out";
    EXPECT_NEAR(Angle(card->LocalRotation(), Euler(0, 45, 0)), 0, 5);
    camera->StartCapture();
    EXPECT_EQ(camera->Photo(), photo) << "no second shot while one prints";
    camera->CancelCapture();
    EXPECT_FALSE(camera->IsCapturing());
    EXPECT_FALSE(camera->Photo());
    EXPECT_FALSE(square->Properties().GetTexture("_BaseMap")) << "the square let go of it first";
    EXPECT_NEAR(card->LocalPosition().z, 0, 1e-5f) << "back in";
    // Longer than the half second the print had left, so one still running would have come out by
    // now.
    RunSeconds(1);
    EXPECT_FALSE(camera->IsPhotoReady()) << "nothing comes out";
}

TEST_F(WeaponsTest, ACameraWithoutAResolutionIsRefused) {
    Spawn(R"({"components": {"PickupPoolingInstaller": {"pooling": "."}, "PickupPooling": {}}})");
    // Has to stand before the spawn, as the refusal comes while the camera is loaded. Neither
    // resolution is set there.
    const ExpectedError refused("both of the camera's resolutions must be above 0");
    Spawn(R"({"name": "Broken", "components": {"Pickup": {}, "Polaroid": {"pickup": ".",
        "camera": "Lens:Camera", "photoCardTransform": ".", "photoSquare": "Square:MeshRenderer"}},
        "children": {"Lens": {"components": {"Camera": {}}}, "Square": {"components": {"MeshRenderer": {}}}}})");
}

}  // namespace
}  // namespace fernwick

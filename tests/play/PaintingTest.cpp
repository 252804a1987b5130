/*
 * Wipes a floor stain with a mop and spins a scrubbing brush in the running game, judging both by
 * pixels, events and transforms. The fixture spawns stain and mop from JSON; a test starts the
 * painter, and the player's gaze then moves the stroke. Two pictures taken from one spot and gaze
 * show where the stain went, while its container tells when enough is gone.
 */
#include "engine/render/pipeline/Camera.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/painting/progress/PaintableContainer.h"
#include "game/painting/tools/CameraRayPaintLogic.h"
#include "game/painting/tools/CleanBrush.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

constexpr Vec3 StainCenter{7, 0.02f, -9.9f};

/// A stain at the edge of the janitor's rug, and a mop that lies somewhere else.
class PaintingPlayTest : public PlayTest {
protected:
    PaintingPlayTest() {
        stain = Spawn(R"({"layer": "Paintable", "rotation": [90, 0, 0], "scale": 1.4, "components": {
            "MeshRenderer": {"mesh": "primitives#quad", "material": "materials/painting/stain#textures/samples/splat"},
            "BoxCollider": {"size": [1, 1, 0.02], "isTrigger": true},
            "InstancedWorldspacePaintable": {"compareTexture": "textures/samples/splat#nomips",
                "channelToCompareTarget": "A", "continuousTracker": true},
            "PaintableProgressDetector": {"progressThreshold": 0.9, "clearOnComplete": true},
            "PaintableContainer": {}}})")
                    .GetComponent<PaintableContainer>();
        stain->Owner().SetPosition(StainCenter);
        stain->GetComponent<InstancedWorldspacePaintable>()->CreateComparer();
        mop = Spawn(R"({"components": {
            "SimpleWorldspacePainter": {"paintMaterial": "materials/painting/wipe", "brushSize": 0.26,
                "brushHardness": 0.6, "brushSegmentLengthLimit": 0.6},
            "MopPaintLogic": {"painter": ".", "distance": 3, "layerMask": ["Default", "Paintable"]}}})")
                  .GetComponent<MopPaintLogic>();
    }

    // Moves the gaze across the stain in seven stops, from -0.6 to 0.6 to the side. The bound is
    // 0.65 because repeated adding of 0.2f may round past 0.6 and lose the last stop.
    void Sweep(float forward) {
        for (float side = -0.6f; side < 0.65f; side += 0.2f) {
            player.LookAt(StainCenter + Vec3(side, 0, forward));
            player.Wait(0.03f);
        }
    }

    // Projects through the camera as it stands now, so the player must first be back at the spot
    // and gaze of the picture.
    static Color ColorAt(const Bitmap& picture, Vec3 point) {
        const Vec3 pixel = Camera::Main()->WorldToScreenPoint(point);
        return picture.Pixel(FloorToInt(pixel.x), FloorToInt(pixel.y));
    }

    Ref<PaintableContainer> stain;
    Ref<MopPaintLogic> mop;
};

// A stop of Sweep lasts 0.03 s, less than one frame at 30 a second and nearly two at 60; the wipe
// has to come out alike.
class PaintingAtFrameRateTest : public testing::WithParamInterface<int>, public PaintingPlayTest {};
INSTANTIATE_TEST_SUITE_P(, PaintingAtFrameRateTest, testing::Values(30, 60));

TEST_P(PaintingAtFrameRateTest, AStainGoesWhereThePlayerLooks) {
    Time::SetTargetFrameRate(GetParam());
    player.PlaceAt({7, 0, -11.5f});
    player.LookAt(StainCenter);
    const Bitmap before = Player::TakePicture("stain");

    mop->Paint();
    Sweep(0);
    mop->StopPainting();
    player.LookAt(StainCenter);
    const Bitmap after = Player::TakePicture("stain_wiped");
    const auto change = [&](Vec3 offset) {
        return Length(ColorAt(after, StainCenter + offset).Rgb() - ColorAt(before, StainCenter + offset).Rgb());
    };
    // This point lies on the swept line. The next is 0.3 nearer the player, yet still on the
    // stain, which reaches 0.7 from its centre at scale 1.4.
    EXPECT_GT(change({0.15f, 0, 0}), 0.1f);
    EXPECT_LT(change({0, 0, -0.3f}), 0.05f);
    EXPECT_FALSE(stain->IsPainted());

    mop->Paint();
    // One band fell short of the 0.9 threshold; four more, 0.25 apart around it, must carry the
    // stain over.
    for (float forward : {-0.5f, -0.25f, 0.25f, 0.5f}) Sweep(forward);
    EXPECT_TRUE(player.WaitUntil([&] { return stain->IsPainted(); }, 1));
}

TEST_F(PaintingPlayTest, NothingHappensOutOfReachOrOutOfUse) {
    int strokes = 0;
    mop->GetComponent<SimpleWorldspacePainter>()->OnStartPaint.Add([&] { ++strokes; });
    // From here the stain is 3.1 away along the floor alone, past the mop's distance of 3; from z
    // -11.5 it is 1.6.
    player.PlaceAt({7, 0, -13});
    player.LookAt(StainCenter);
    mop->Paint();
    player.Wait(0.2f);
    mop->StopPainting();
    ASSERT_TRUE(player.WalkTo(Vec3(7, 0, -11.5f)));
    player.LookAt(StainCenter);
    player.Wait(0.2f);
    EXPECT_EQ(strokes, 0);

    mop->Paint();
    player.Wait(0.2f);
    EXPECT_EQ(strokes, 1);
}

TEST_F(PaintingPlayTest, TheScrubbingBrushSpinsInUseAndStraightensWhenDropped) {
    SceneObject& tool = Spawn(R"({"prefab": "prefabs/props/base", "model": "models/props/bottle",
        "position": [7, 0, -11], "components": {"CleanBrush": {"clearPoint": "Head", "rotatePoint": "Head",
            "whirlPoint": "Head/Bristles", "whirlSpeed": 0.5, "clearFx": "Foam", "clearColliders": ["Head"]}},
        "children": {"Foam": {"prefab": "effects/bubbles"},
            "Head": {"components": {"SphereCollider": {"radius": 0.05}}, "children": {"Bristles": {}}}}})");
    CleanBrush& brush = *tool.GetComponent<CleanBrush>();
    SceneObject& head = *tool.Find("Head");
    HandsGrabber& hand = *player.Body().GetComponentInChildren<HandsGrabber>();
    hand.Grab(tool.GetComponent<Pickup>());
    player.Wait(0.5f);

    brush.Use();
    player.Wait(0.5f);
    // Half a second at whirlSpeed 0.5 has made a quarter turn; bristles that spun on after this
    // would overshoot the 90 degrees.
    brush.Stop();
    player.Wait(0.2f);
    EXPECT_NEAR(ToEuler(head.Find("Bristles")->LocalRotation()).z, 90, 4);

    // Moved out of place by hand, so that finding it at zero later is the drop's doing.
    head.SetLocalPosition({0, 0.2f, 0});
    brush.ExcludeCollidersState(true);
    hand.Drop(HandType::Right, false, true);
    player.Wait(0.6f);
    EXPECT_TRUE(Near(head.LocalPosition(), Vec3(0)));
    EXPECT_TRUE(head.GetComponent<Collider>()->IsEnabled());
}

}  // namespace
}  // namespace fernwick::test

/*
 * Tests how the scale and position of driver bones become face weights. Each test describes its
 * bones and channels in JSON, runs a frame so that the animator reads them, and then compares the
 * weights on the face mesh.
 */
#include "game/actors/face/FaceTest.h"
#include "game/actors/face/expressions/BlendshapeAnimator.h"

namespace fernwick {
namespace {

class BlendshapeAnimatorTest : public FaceTest {
protected:
    void Drive(std::string_view targets) {
        // Both bones are created beside the face under one parent, which is why they are looked up
        // from there.
        NewFace(fmt::format(R"("FaceBlendshapesModule": {{}}, "BlendshapeAnimator": {{"blendshapes": {}}})", targets),
                R"(, "Driver": {"position": [0, 0, 0]}, "Other": {"position": [0, 0, 0]})");
        driver = face->Owner().Parent()->Find("Driver");
    }

    Ref<SceneObject> driver;
};

TEST_F(BlendshapeAnimatorTest, ADriverBoneMovedOrShrunkDrivesItsChannels) {
    // A list may name a channel twice and contain None.
    Drive(R"([{"target": "Driver", "scaleY": ["Smile"], "positionX": ["Angry", "None", "Angry"]}])");
    RunFrames(1);
    EXPECT_EQ(WeightOf(*face, "Smile"), 0);  // at full size
    EXPECT_EQ(WeightOf(*face, "Angry"), 0);
    driver->SetLocalScale({1, 0.14f, 1});
    driver->SetLocalPosition({-0.14f, 0, 0});
    RunFrames(1);
    EXPECT_NEAR(WeightOf(*face, "Smile"), 50, 0.01f);
    EXPECT_NEAR(WeightOf(*face, "Angry"), 50, 0.01f);  // either way along the axis
    // With 50 at 0.14, a straight line would give about 179 here; the weight stops at 100.
    driver->SetLocalPosition({0.5f, 0, 0});
    RunFrames(1);
    EXPECT_FLOAT_EQ(WeightOf(*face, "Angry"), 100);
}

TEST_F(BlendshapeAnimatorTest, InversePositionDrivesFullyAtRestAndAMissingBoneNothing) {
    Drive(R"([{"target": "Driver", "inversePosition": true, "positionZ": ["Sad"]},
              {"target": "Other", "scaleX": ["Blink_L"]}])");
    // Gone before the first frame, so the animator never sees this bone, and the other entry must
    // still work.
    face->Owner().Parent()->Find("Other")->Destroy();
    RunFrames(2);
    EXPECT_FLOAT_EQ(WeightOf(*face, "Sad"), 100);
    EXPECT_EQ(WeightOf(*face, "Blink_L"), 0);
}

TEST_F(BlendshapeAnimatorTest, ItIsOneWriterAmongTheOthers) {
    Drive(R"([{"target": "Driver", "scaleY": ["Smile"]}])");
    face->Owner().Parent()->GetComponent<FaceBlendshapesModule>()->SetBlendshapeValue(FaceBlendshapes::Smile, 0.7f, 5);
    driver->SetLocalScale({1, 0.14f, 1});
    RunFrames(1);
    // The same scale gave 50 in the first test, so the value set directly stands, neither replaced
    // nor added to.
    EXPECT_FLOAT_EQ(WeightOf(*face, "Smile"), 70);
}

}  // namespace
}  // namespace fernwick

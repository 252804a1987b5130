#include "game/actors/framework/ActorsTest.h"
#include "game/actors/skins/SkinShapeModule.h"

namespace fernwick {
namespace {

/// An animated mannequin whose spine leans with fatness, and a stick of an arm beside a belly at its feet.
class SkinShapeModuleTest : public ActorsTest {
protected:
    Actor& NewBody() {
        return NewActor(R"("Actor": {}, "SkinShapeModule": {
                "boneOffsets": [{"Transform": "Body/Hips/Spine", "FatOffset": [0, 0, 40]},
                                {"Transform": "Still", "FatOffset": [20, 0, 0]}],
                "sphereBone": "Belly", "sphereRadius": 0.5,
                "armLimits": [{"ParentBone": "Arm", "TargetBone": "Arm/Hand"}, {"ParentBone": "Back", "TargetBone": "Back/Hand"}]})",
                        R"({"Body": {"model": "models/people/mannequin", "components": {
                "Animator": {"controller": {"layers": {"Base": {"states": {"Idle": "clips/people/idles#Idle"}}}}},
                "AnimatorModule": {"animator": "."}}},
            "Still": {}, "Belly": {},
            "Arm": {"position": [-1, 0, 0.1], "children": {"Hand": {"position": [2, 0, 0]}}},
            "Back": {"position": [0.3, 0, 0.2], "children": {"Hand": {"position": [1, 0, 0]}}}})");
    }

    static Quat Local(Actor& actor, std::string_view path) { return actor.Owner().Find(path)->LocalRotation(); }

    /// The smallest distance from the belly's centre to the arm.
    static float Clearance(Actor& actor, std::string_view arm) {
        const Vec3 p = actor.Owner().Find(arm)->Position();
        const Vec3 q = actor.Owner().Find(std::string(arm) + "/Hand")->Position();
        const float s = Clamp01(Dot(-p, q - p) / LengthSquared(q - p));
        return Length(p + (q - p) * s);
    }
};

TEST_F(SkinShapeModuleTest, BendsBonesByTheFatnessOnceEachUpdate) {
    Actor& lean = NewBody();
    Actor& fat = NewBody();
    RunFrames();
    for (const float fatness : {0.1f, 0.11f, 2.0f}) {
        fat.GetModule<SkinShapeModule>()->SetupBoneOffsets(fatness);
        RunFrames(3);
        const float share = fatness <= 0.1f ? 0 : Min(fatness, 1.0f);
        const Quat expected = Local(lean, "Body/Hips/Spine") * Euler(Vec3(0, 0, 40 * share));
        EXPECT_TRUE(Approximately(Local(fat, "Body/Hips/Spine"), expected)) << fatness;
        // Nothing animates this one, so the offset must not pile up from frame to frame.
        EXPECT_TRUE(Approximately(Local(fat, "Still"), Euler(Vec3(20 * share, 0, 0)))) << fatness;
    }
}

TEST_F(SkinShapeModuleTest, SwingsAnArmOutOfTheBellyButNotOneThatStartsPastIt) {
    Actor& body = NewBody();
    RunFrames();
    EXPECT_NEAR(Clearance(body, "Arm"), 0.1f, 1e-4f);
    body.GetModule<SkinShapeModule>()->SetupBoneOffsets(1);
    RunFrames();
    // The old closest point is pushed to the surface; the segment's new closest point lies a little inside.
    EXPECT_GT(Clearance(body, "Arm"), 0.45f);
    EXPECT_LT(Clearance(body, "Arm"), 0.5f);
    EXPECT_NEAR(Clearance(body, "Back"), Length(Vec3(0.3f, 0, 0.2f)), 1e-4f) << "the centre lies behind its start";
}

}  // namespace
}  // namespace fernwick

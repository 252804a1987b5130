#include "engine/animation/Animator.h"
#include "game/actors/body/mixer/DovrelMixer.h"
#include "game/actors/framework/ActorsTest.h"
#include "game/actors/skins/SkinShapeModule.h"
#include "support/Near.h"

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

/// A fat arm with a physical twin, held still by an animator that poses it in the physics steps. The twin's mix then
/// shows the physical pose, so the body must have taken the offset for it to be seen.
class FatTwinTest : public ActorsTest {
protected:
    FatTwinTest() {
        actor = &NewActor(R"("Actor": {},
            "SkinShapeModule": {"boneOffsets": [{"Transform": "Model/Shoulder/Arm", "FatOffset": [0, 0, 40]}]},
            "DovrelMixer": {"bones": [
                {"name": "Shoulder", "animTransform": "Model/Shoulder", "physTransform": "Physical/Shoulder"},
                {"name": "Arm", "parentID": 0, "animTransform": "Model/Shoulder/Arm", "physTransform": "Physical/Arm"}],
              "states": [{"name": "walk", "transitionSmooth": 0, "bonesStates": [
                {"isKinematic": true, "onlyAnimation": true}, {"isKinematic": true, "onlyAnimation": true}]}]})",
                          R"({"Model": {"children": {"Shoulder": {"position": [0, 1.5, 0], "children": {"Arm": {}}}},
                "components": {"Animator": {"updateMode": "Physics", "controller": {
                    "layers": {"Base": {"states": {"Hold": {"slot": "Hold"}}}}}}, "AnimatorModule": {"animator": "."}}},
            "Physical": {"children": {
                "Shoulder": {"position": [0, 1.5, 0], "components": {
                    "RigidBody": {"kinematic": true}, "SphereCollider": {"radius": 0.1}}},
                "Arm": {"position": [0, 1.5, 0], "components": {
                    "RigidBody": {"kinematic": true}, "SphereCollider": {"radius": 0.05}}}}}})");
        AnimationClip hold{.length = 1, .timelines = {{0, 1}}};
        hold.tracks.push_back(
            {.object = "Arm", .kind = TrackKind::Rotation, .keys = {ToKey(Euler(0, 0, 30)), ToKey(Euler(0, 0, 30))}});
        Animator& animator = *actor->Owner().Find("Model")->GetComponent<Animator>();
        animator.SetOverride("Hold", std::make_shared<AnimationClip>(hold));
        RunFrames(2);
        actor->GetModule<SkinShapeModule>()->SetupBoneOffsets(1);
    }

    Actor* actor = nullptr;
};

TEST_F(FatTwinTest, TheOffsetIsShownWhicheverOfTheTwoStartedAfterTheOther) {
    SkinShapeModule& fat = *actor->GetModule<SkinShapeModule>();
    Component& mixer = *actor->Owner().GetComponent<RagdollVantorMixer::DovrelMixer>();
    const SceneObject& shown = *actor->Owner().Find("Model/Shoulder/Arm");
    const SceneObject& body = *actor->Owner().Find("Physical/Arm");
    // A knockout switches the fat off and on again, and the culling the twin: each then resumes after the other.
    const std::pair<Component*, const char*> restarts[] = {{&fat, "fat"}, {&mixer, "twin"}, {&fat, "fat again"}};
    for (const auto& [restarted, name] : restarts) {
        restarted->SetEnabled(false);
        RunFrames(2);
        restarted->SetEnabled(true);
        RunFrames(4);
        EXPECT_TRUE(engine::test::Near(shown.LocalRotation(), Euler(0, 0, 70), 0.1f)) << name;
        EXPECT_TRUE(engine::test::Near(body.Rotation(), shown.Rotation(), 0.1f)) << "the body takes the offset too";
    }
}

}  // namespace
}  // namespace fernwick

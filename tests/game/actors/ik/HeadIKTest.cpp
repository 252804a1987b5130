#include "../ActorBodyTest.h"
#include "engine/animation/Animator.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/ik/HeadIKModule.h"

namespace fernwick {
namespace {

/// Two guests side by side that play the same idle, one of them with a head that looks at things.
class HeadIK : public ActorBodyTest {
protected:
    HeadIK() {
        looker = &NewGuest({0, 0, 6}, R"("HeadIKModule": {"weight": 1, "headWeight": 1, "bodyWeight": 0.3})");
        plain = &NewGuest({3, 0, 6});
        looker->Owner().SetRotation(Euler(0, 180, 0));
        plain->Owner().SetRotation(Euler(0, 180, 0));
        head = looker->GetModule<HeadIKModule>();
        target = &Spawn(R"({"name": "Target"})");
        RunFrames(2);
    }

    static Ref<SceneObject> HeadOf(const Actor& actor) {
        return actor.GetModule<AnimatorModule>()->Animator()->Bone(HumanBone::Head);
    }
    /// Degrees between where the looker's head faces and the target.
    float AngleToTarget() const {
        const Ref<SceneObject> bone = HeadOf(*looker);
        return Angle(bone->Forward(), target->Position() - bone->Position());
    }
    /// Degrees between the two heads, as if both stood in one place.
    float AngleBetweenHeads() const { return Angle(HeadOf(*looker)->Forward(), HeadOf(*plain)->Forward()); }

    Actor* looker = nullptr;
    Actor* plain = nullptr;
    Ref<HeadIKModule> head;
    Ref<SceneObject> target;
};

TEST_F(HeadIK, TurnsTowardsATargetGraduallyAndBackToTheAnimationWhenItGoes) {
    target->SetPosition({-3, 1.5f, 4});  // To the guest's right, ahead of it.
    const float before = AngleToTarget();
    head->SetTarget(target);
    RunSeconds(0.1f);
    const float soon = AngleToTarget();
    RunSeconds(2);
    const float later = AngleToTarget();
    EXPECT_LT(soon, before);
    EXPECT_LT(later, soon);
    EXPECT_LT(later, 15);

    head->SetTarget(nullptr);
    RunSeconds(0.5f);
    EXPECT_GT(AngleBetweenHeads(), 1) << "the weight glides down";
    RunSeconds(1);
    EXPECT_LT(AngleBetweenHeads(), 0.5f);
}

TEST_F(HeadIK, KeepsFollowingByHandWhileTheAnimatorIsOffUnlessFrozen) {
    target->SetPosition({-3, 1.5f, 4});
    head->SetTarget(target);
    RunSeconds(2);
    looker->GetModule<AnimatorModule>()->SetAnimatorEnabled(false);
    target->SetPosition({3, 1.5f, 4});  // Over to its left.
    RunSeconds(1);
    EXPECT_LT(AngleToTarget(), 20);

    head->IsPoseFrozen = true;
    const Quat held = HeadOf(*looker)->LocalRotation();
    target->SetPosition({-3, 1.5f, 4});
    RunSeconds(1);
    EXPECT_LT(Angle(HeadOf(*looker)->LocalRotation() * Vector::Forward, held * Vector::Forward), 0.01f);
}

}  // namespace
}  // namespace fernwick

#pragma once

#include "engine/animation/HumanBone.h"
#include "engine/animation/ik/BodyIK.h"
#include "game/actors/framework/ActorModule.h"
#include "game/actors/ik/HandReachFade.h"

namespace fernwick {

class AnimatorModule;

/// Pulls one hand towards a target, at an offset in the hand's own frame, never more than halfway by default.
class HandIKModule final : public ActorModule {
public:
    static void Describe(Schema<HandIKModule>& schema);

    void BeginIK(Ref<SceneObject> target, HumanBone hand);
    void EndIK() { _fade.isWanted = false; }
    /// Sets one hand's goal at the target plus the offset turned into the world by the hand bone.
    void MoveHand(HumanBone bone, IKLimb goal, Vec3 offset);

    float FadeWeight() const { return _fade.weight; }

private:
    void Inject(Container& services) override;
    void InitializeModule() override {}
    void OnEnable() override;
    void OnAnimatorIK(int layer);

    Vec3 _leftOffset{};                ///< Metres, in the left hand bone's frame.
    Vec3 _rightOffset{};               ///< Metres, in the right hand bone's frame.
    float _weightMultiplier = 0.5f;    ///< Of the faded weight.
    float _weightLerpDuration = 0.5f;  ///< Seconds to fade the reach fully in or out.
    HandReachFade _fade;
    HumanBone _hand = HumanBone::RightHand;

    Ref<SceneObject> _target;
    Ref<AnimatorModule> _animatorModule;
};

}  // namespace fernwick

#pragma once

#include "engine/animation/ik/BodyIK.h"
#include "game/actors/framework/ActorModule.h"

namespace fernwick {

class AnimatorModule;

/// Pulls an actor's hands to targets, as a dancer's to the pole, with weights that glide.
class HandsIKModule final : public ActorModule {
public:
    static void Describe(Schema<HandsIKModule>& schema);

    bool IgnorePositionY() const { return _ignorePositionY; }
    void SetIgnorePositionY(bool ignore) { _ignorePositionY = ignore; }
    /// None lets that hand go, and sets its weights to 0.
    void SetLeftHandTarget(Ref<SceneObject> target);
    void SetRightHandTarget(Ref<SceneObject> target);
    void SetWeightToAll(float weight);

    float LeftHandPositionWeight = 0;
    float LeftHandRotationWeight = 0;
    float RightHandPositionWeight = 0;
    float RightHandRotationWeight = 0;

private:
    void Inject(Container& services) override;
    void InitializeModule() override;
    void OnEnable() override;
    void OnAnimatorIK(int layer);
    void Pull(IKLimb limb, const Ref<SceneObject>& target, const Ref<SceneObject>& bone, float positionWeight,
              float rotationWeight);

    Ref<SceneObject> _leftHandTarget;
    Ref<SceneObject> _rightHandTarget;
    bool _ignorePositionY = false;  ///< Keeps the height that the animation gives the hand.
    float _weightLerpSpeed = 5;     ///< Change of each weight per second.

    Ref<AnimatorModule> _animatorModule;

    Ref<SceneObject> _leftHandBone;
    Ref<SceneObject> _rightHandBone;
    float _leftHandPositionWeightLerp = 0;
    float _leftHandRotationWeightLerp = 0;
    float _rightHandPositionWeightLerp = 0;
    float _rightHandRotationWeightLerp = 0;
};

}  // namespace fernwick

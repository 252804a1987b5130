#pragma once

#include "game/actors/eyetargets/EyeTarget.h"
#include "game/core/enums/ScriptableEnum.h"

namespace fernwick {

class Actor;
class AnimatorModule;
class AttentionModule;
class EyeTargets;

/// Offers the actor's attention the pickups that lie near, in front of it and turned towards it, leaving out pooled
/// ones that sit in a socket. It works whether or not the actor is in view. The list is read only when the attention
/// chooses, every few seconds, so it is made then, as it stands at that moment.
class PickupsAsEyeTargets final : public Component {
public:
    static void Describe(Schema<PickupsAsEyeTargets>& schema);

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Fill();

    TypeMask<EyeTargetType> _constantTargetTypes;
    float _dotByVector = 0.5f;
    float _dotByForward = 0.3f;
    float _distance = 3;  ///< Metres on the ground.

    Ref<EyeTargets> _eyeTargets;
    Ref<AttentionModule> _attentionModule;
    Ref<Actor> _actorBase;
    Ref<AnimatorModule> _animatorModule;

    Ref<EyeTarget> _selfEyeTarget;
    float _distanceSqr = 9;
    std::vector<int> _targetTypesArray;
};

}  // namespace fernwick

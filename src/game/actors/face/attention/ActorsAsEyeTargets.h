#pragma once

#include "game/actors/eyetargets/EyeTarget.h"
#include "game/actors/framework/ActorModule.h"
#include "game/core/enums/ScriptableEnum.h"
#include "game/core/update/PersistentUpdateService.h"

namespace fernwick {

class Actor;
class AnimatorModule;
class AttentionModule;
class CullingGroupElement;
class EyeTargets;

/// Offers the actor's attention the eye targets of some kinds (other actors, say) that are near, in front of it
/// and facing it. The list is rebuilt every tick while the actor is in view, and kept as it was meanwhile.
class ActorsAsEyeTargets final : public ActorModule {
public:
    static void Describe(Schema<ActorsAsEyeTargets>& schema);

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void InitializeModule() override {}
    void Tick(float deltaTime);

    float _dotByVector = 0.5f;   ///< Of the way to a target with the actor's forward, above which it is in front.
    float _dotByForward = 0.3f;  ///< Of a target's forward with the actor's backward, above which it faces the actor.
    float _distance = 5;         ///< Metres on the ground.
    TypeMask<EyeTargetType> _targetTypes;
    Ref<CullingGroupElement> _cullingGroupElement;

    Ref<EyeTargets> _eyeTargets;
    Ref<AttentionModule> _attentionModule;
    Ref<AnimatorModule> _animatorModule;
    Ref<PersistentUpdateService> _persistentUpdateService;
    Ref<Actor> _actorBase;

    UpdateHandle _handle{this};
    Ref<EyeTarget> _selfEyeTarget;
    float _distanceSqr = 25;
    std::vector<int> _targetTypesArray;
};

}  // namespace fernwick

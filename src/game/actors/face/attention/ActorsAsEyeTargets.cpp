/*
 * Refills, on each tick, the list that the attention module keeps for this influencer with the
 * targets seen from the animator's root. The attention module reads that list the next time it
 * chooses, so nothing is handed over directly. The tick runs under a handle tied to the culling
 * element, and is registered on enabling and removed on disabling.
 */
#include "game/actors/face/attention/ActorsAsEyeTargets.h"

#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/eyetargets/EyeTargets.h"
#include "game/actors/face/attention/AttentionModule.h"
#include "game/actors/framework/Actor.h"
#include "game/spatial/culling/CullingGroupElement.h"

namespace fernwick {

void ActorsAsEyeTargets::Describe(Schema<ActorsAsEyeTargets>& schema) {
    schema.Extends<ActorModule>()
        .Field("dotByVector", &ActorsAsEyeTargets::_dotByVector)
        .Field("dotByForward", &ActorsAsEyeTargets::_dotByForward)
        .Field("distance", &ActorsAsEyeTargets::_distance)
        .Field("targetTypes", &ActorsAsEyeTargets::_targetTypes)
        .Field("cullingGroupElement", &ActorsAsEyeTargets::_cullingGroupElement);
}

void ActorsAsEyeTargets::Inject(Container& services) {
    services.Fill(_eyeTargets, _attentionModule, _animatorModule, _persistentUpdateService, _actorBase);
}

void ActorsAsEyeTargets::Awake() {
    // Worked out once for the ticks to reuse; a mask changed after this has no effect.
    _targetTypesArray = _targetTypes.GetSetBitIndices();
    _handle.AddHandleActivity(_cullingGroupElement);
}

void ActorsAsEyeTargets::Start() {
    // The view test compares squared distances, so 5 m becomes 25. A distance changed after this
    // is not picked up.
    _distanceSqr = _distance * _distance;
    _selfEyeTarget = EyeTarget::FindOwn(_actorBase->Owner());
    _attentionModule->GetAdditionalTargets(*this);  // made now rather than in the first look round
}

void ActorsAsEyeTargets::OnEnable() {
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &ActorsAsEyeTargets::Tick}, _handle,
                                             false);
}

void ActorsAsEyeTargets::OnDisable() {
    _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _handle);
    // The attention module would go on offering these targets at every choice if the list stayed
    // full.
    _attentionModule->GetAdditionalTargets(*this).clear();
}

void ActorsAsEyeTargets::Tick(float) {
    _eyeTargets->CollectVisible(_attentionModule->GetAdditionalTargets(*this), _targetTypesArray,
                                _animatorModule->Root(), _distanceSqr, _dotByVector, _dotByForward, _selfEyeTarget);
}

}  // namespace fernwick

/*
 * Keeps an element's sleep flag and tells its listeners when it wakes or sleeps. The flag is set
 * before the event is raised, so a listener that asks sees the new state. Enabling and disabling
 * raise the same events but leave the flag alone, so an element that was awake comes back by
 * itself.
 */
#include "game/visuals/batcher/groups/ManagedBatchElement.h"

#include "game/spatial/distance/DistanceCheckAgent.h"
#include "game/visuals/batcher/BatcherUtils.h"

namespace fernwick {

void ManagedBatchElement::Describe(Schema<ManagedBatchElement>& schema) {
    schema.Extends<BatchableBehaviour>()
        .Field("groupMaterial", &ManagedBatchElement::_groupMaterial)
        .Field("distanceCheckAgent", &ManagedBatchElement::_distanceCheckAgent);
}

void ManagedBatchElement::SetUp(BatchGroupMaterial groupMaterial, int subMesh) {
    _groupMaterial = groupMaterial;
    _subMesh = subMesh;
}

void ManagedBatchElement::ForceWake() {
    _isSleeping = false;
    OnWakeUp(*this);
}

void ManagedBatchElement::ForceSleep() {
    _isSleeping = true;
    OnSleep(*this);
}

void ManagedBatchElement::OnAwake() {
    if (!_distanceCheckAgent) _distanceCheckAgent = GetComponentInParent<DistanceCheckAgent>(Inactive::Include);
    if (_distanceCheckAgent) return;
    Log::Error("[{}] DistanceCheckAgent not found in parent hierarchy of element {}", Type()->Name(),
               BatcherUtils::GetSceneObjectPath(Owner()));
}

void ManagedBatchElement::OnEnable() {
    // A sleeping element stays silent here, or its groups would take it back before it is woken.
    if (!_isSleeping) OnWakeUp(*this);
}

void ManagedBatchElement::OnDisable() {
    if (!_isSleeping) OnSleep(*this);
}

}  // namespace fernwick

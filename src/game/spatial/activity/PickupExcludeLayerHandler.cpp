/*
 * Adds layers to a body's exclude mask when its object goes to sleep and takes them away on
 * waking. `Refresh` first settles which body and which owner are meant. The two handlers then go
 * through the owner if there is one, write the mask themselves if there is just a body, and
 * otherwise do nothing.
 */
#include "game/spatial/activity/PickupExcludeLayerHandler.h"

#include "engine/physics/ArticulationBody.h"
#include "engine/physics/RigidBody.h"

namespace fernwick {

void PickupExcludeLayerHandler::Describe(Schema<PickupExcludeLayerHandler>& schema) {
    schema.Field("sleepExcludeLayers", &PickupExcludeLayerHandler::_sleepExcludeLayers);
}

void PickupExcludeLayerHandler::Refresh() {
    _body = GetComponentInParent<RigidBody>();
    if (!_body) _body = GetComponentInParent<ArticulationBody>();
    _owner = _body ? _body->GetComponent<IBodyOwner>() : nullptr;
}

void PickupExcludeLayerHandler::OnActivateObject() {
    if (_owner) {
        _owner->ReleaseSleep(this);
    } else if (_body) {
        // Clears these bits and keeps the rest: 0110 with sleep layers 0010 becomes 0100.
        _body->SetExcludeLayers(_body->ExcludeLayers() & ~_sleepExcludeLayers);
    }
}

void PickupExcludeLayerHandler::OnDeactivateObject() {
    if (_owner) {
        _owner->ClaimSleep(this, false, _sleepExcludeLayers);
    } else if (_body) {
        _body->SetExcludeLayers(_body->ExcludeLayers() | _sleepExcludeLayers);
    }
}

}  // namespace fernwick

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
}

void PickupExcludeLayerHandler::OnActivateObject() {
    if (_body) _body->SetExcludeLayers(_body->ExcludeLayers() & ~_sleepExcludeLayers);
}

void PickupExcludeLayerHandler::OnDeactivateObject() {
    if (_body) _body->SetExcludeLayers(_body->ExcludeLayers() | _sleepExcludeLayers);
}

}  // namespace fernwick

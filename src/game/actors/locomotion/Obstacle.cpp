/*
 * Lists a disc while it is enabled and samples its position on each regular update.
 */
#include "game/actors/locomotion/Obstacle.h"

#include "game/actors/locomotion/Obstacles.h"

namespace fernwick {

void Obstacle::Describe(Schema<Obstacle>& schema) { schema.Field("radius", &Obstacle::_radius); }

void Obstacle::OnEnable() {
    _obstacles->Register(*this);
    _updates->RegisterUpdate(PersistentUpdateType::Regular, {this, &Obstacle::Track}, _update, true);
}

void Obstacle::OnDisable() {
    // Each reference is tested on its own, so an empty one does not keep the other from being
    // cleaned up.
    if (_obstacles) _obstacles->Unregister(*this);
    if (_updates) _updates->RemoveUpdate(PersistentUpdateType::Regular, _update);
}

void Obstacle::Track(float) {
    const Vec3 position = Owner().Position();
    _velocity = position - _lastPosition;
    _lastPosition = position;
}

}  // namespace fernwick

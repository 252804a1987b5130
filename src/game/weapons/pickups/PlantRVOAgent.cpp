/*
 * Feeds an avoidance agent the position of an articulation body, from a throttled check in
 * FixedUpdate or at once on enabling or on request. Each position goes through PassOn, which also
 * remembers it as the base for the next movement test.
 */
#include "game/weapons/pickups/PlantRVOAgent.h"

#include "engine/navigation/AvoidanceAgent.h"
#include "engine/physics/ArticulationBody.h"

namespace fernwick {

void PlantRVOAgent::Describe(Schema<PlantRVOAgent>& schema) {
    using Self = PlantRVOAgent;
    schema.Field("movementThreshold", &Self::_movementThreshold)
        .Field("updateInterval", &Self::_updateInterval)
        .Field("useFastPosition", &Self::_useFastPosition);
}

void PlantRVOAgent::Awake() {
    _agent = GetComponent<AvoidanceAgent>();
    _body = GetComponent<ArticulationBody>();
    if (!_body) Log::Error("PlantRVOAgent on {} requires ArticulationBody component", Owner().Name());
    // Squared once to match DistanceSquared: 0.01 m becomes 0.0001.
    _movementThresholdSqr = _movementThreshold * _movementThreshold;
    if (_updateInterval < 2) _updateInterval = 1;
}

void PlantRVOAgent::Start() {
    if (_body && _agent) PassOn(GetCurrentPosition());
}

Vec3 PlantRVOAgent::GetCurrentPosition() const {
    return _useFastPosition || !_body ? Owner().Position() : _body->WorldCenterOfMass();
}

bool PlantRVOAgent::IsReady() const { return _agent && _agent->IsEnabled() && _body; }

// Callers must have checked `_agent`, which is used here unguarded.
void PlantRVOAgent::PassOn(Vec3 position) {
    _agent->SetPosition(position);
    _lastRVOPosition = position;
}

void PlantRVOAgent::EnableRVO() {
    if (!_agent) return;
    _agent->SetEnabled(true);
    if (_body) PassOn(GetCurrentPosition());
    // A full counter makes the next physics step check at once.
    _frameCounter = _updateInterval;
}

void PlantRVOAgent::DisableRVO() {
    if (_agent) _agent->SetEnabled(false);
}

void PlantRVOAgent::ForceUpdatePosition() {
    if (IsReady()) PassOn(GetCurrentPosition());
}

void PlantRVOAgent::FixedUpdate() {
    if (!IsReady()) return;
    if (++_frameCounter < _updateInterval) return;
    _frameCounter = 0;
    if (_body->IsSleeping()) return;
    const Vec3 position = GetCurrentPosition();
    // Measured from the last position passed on, not from the last check, so slow drift adds up
    // until it crosses the threshold.
    if (DistanceSquared(position, _lastRVOPosition) > _movementThresholdSqr) PassOn(position);
}

}  // namespace fernwick

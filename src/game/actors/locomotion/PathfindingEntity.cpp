/*
 * Keeps an entity listed with the scene's path service while it is enabled, and stores the results
 * that are handed to it.
 */
#include "game/actors/locomotion/PathfindingEntity.h"

#include "game/actors/locomotion/PathfindingCalculatorService.h"

namespace fernwick {

void PathfindingEntity::SetPathfindingResults(Vec3 nearestPoint, int nearestSegmentIndex, Vec3 avangardPoint) {
    _nearestPoint = nearestPoint;
    _nearestSegmentIndex = nearestSegmentIndex;
    _avangardPoint = avangardPoint;
    // Called last, so that an override already gets the new points and segment from the getters.
    OnPathfindingComplete();
}

void PathfindingEntity::OnEnable() {
    if (const auto service = PathfindingCalculatorService::Instance()) {
        service->RegisterEntity(*this);
    } else {
        Log::Warning("{} walks without a PathfindingCalculatorService in the scene", Owner().Path());
    }
}

void PathfindingEntity::OnDisable() {
    if (const auto service = PathfindingCalculatorService::Instance()) service->UnregisterEntity(*this);
}

}  // namespace fernwick

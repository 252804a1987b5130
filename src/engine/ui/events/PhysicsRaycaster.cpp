/*
 * Casts a ray through a screen point from the camera on the same object, and reports at most one
 * collider, within the set reach and layers. It takes part in pointer raycasts from enable to
 * disable.
 */
#include "engine/ui/events/PhysicsRaycaster.h"

#include "engine/physics/Physics.h"
#include "engine/render/pipeline/Camera.h"
#include "engine/ui/events/PointerSystem.h"

namespace engine {

void PhysicsRaycaster::Describe(Schema<PhysicsRaycaster>& schema) {
    schema.Field("layers", &PhysicsRaycaster::_layers).Field("reach", &PhysicsRaycaster::_reach);
}

void PhysicsRaycaster::Raycast(Vec2 screenPoint, std::vector<PointerHit>& hits) {
    const Ray ray = GetComponent<Camera>()->ScreenPointToRay(screenPoint);
    if (const std::optional<RaycastHit> hit = Physics::Raycast(ray, _reach, _layers)) {
        // `onScreen` stays false and `interactable` true, so the hit sorts by distance, behind
        // those on screen canvases.
        hits.push_back({.object = hit->collider->Owner(),
                        .layer = hit->collider->Owner().Layer(),
                        .worldPoint = hit->point,
                        .worldNormal = hit->normal,
                        .distance = hit->distance});
    }
}

void PhysicsRaycaster::OnEnable() { GetSystem<PointerSystem>().Add(*this); }

void PhysicsRaycaster::OnDisable() { GetSystem<PointerSystem>().Remove(*this); }

}  // namespace engine

/*
 * Collects static triangles and zones into a source, hands it to the navigation system and keeps
 * the mesh and job that come back; the wait is put off until the mesh is asked for.
 */
#include "engine/navigation/NavigationSurface.h"

#include "engine/navigation/NavigationSystem.h"
#include "engine/navigation/NavigationZone.h"
#include "engine/physics/Physics.h"

namespace engine {

void NavigationSurface::Describe(Schema<NavigationSurface>& schema) {
    schema.Field("settings", &NavigationSurface::_settings).Field("layers", &NavigationSurface::_layers);
}

void NavigationSurface::Awake() { GetSystem<NavigationSystem>().SetSurface(*this); }

void NavigationSurface::Start() {
    if (!_mesh) Rebuild();
}

void NavigationSurface::Rebuild() {
    NavMeshSource source{_settings, Physics::StaticTriangles(_layers)};
    for (const Ref<NavigationZone>& zone : FindComponents<NavigationZone>()) source.zones.push_back(zone->InWorld());

    std::tie(_mesh, _build) = GetSystem<NavigationSystem>().BuildMesh(std::move(source));
}

const NavMesh* NavigationSurface::GetMesh() {
    if (!_mesh) Rebuild();
    // The job fills the mesh, so it is read only after completion; the emptied handle spares later
    // calls the wait.
    if (!_build.IsEmpty()) std::exchange(_build, {}).Complete();
    return _mesh->has_value() ? &_mesh->value() : nullptr;
}

}  // namespace engine

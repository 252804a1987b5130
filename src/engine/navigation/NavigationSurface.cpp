#include "engine/navigation/NavigationSurface.h"

#include "engine/jobs/Jobs.h"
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

    _mesh = std::make_shared<std::optional<NavMesh>>();
    _build = Jobs::Schedule([source = std::move(source), mesh = _mesh] { mesh->emplace(source); });
    Jobs::Kick();
}

const NavMesh* NavigationSurface::GetMesh() {
    if (!_mesh) Rebuild();
    if (!_build.IsEmpty()) std::exchange(_build, {}).Complete();
    return _mesh->has_value() ? &_mesh->value() : nullptr;
}

}  // namespace engine

/*
 * Enabling fixes the box in world space and lists the volume with the scene, disabling unlists it,
 * and both raise the count that marks earlier results stale.
 */
#include "engine/render/renderers/BlackoutVolume.h"

#include "engine/render/pipeline/RenderScene.h"

namespace engine {

void BlackoutVolume::Describe(Schema<BlackoutVolume>& schema) { schema.Required("bounds", &BlackoutVolume::_bounds); }

void BlackoutVolume::OnEnable() {
    ++Changes;
    _worldBounds = _bounds.Transformed(Owner().LocalToWorld());
    GetSystem<RenderScene>().blackouts.push_back(this);
}

void BlackoutVolume::OnDisable() {
    ++Changes;
    std::erase(GetSystem<RenderScene>().blackouts, this);
}

}  // namespace engine

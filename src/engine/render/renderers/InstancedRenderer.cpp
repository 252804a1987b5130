/*
 * Submits a list of placed copies as a single draw, with one box around them all for culling. The
 * box is worked out when first asked for and kept until `EditInstances` drops it, so a write
 * through a reference held past the next `WorldBounds` would leave the box stale.
 */
#include "engine/render/renderers/InstancedRenderer.h"

namespace engine {

void InstancedRenderer::Describe(Schema<InstancedRenderer>& schema) {
    schema.Extends<Renderer>().Required("mesh", &InstancedRenderer::_mesh);
}

std::vector<DrawInstance>& InstancedRenderer::EditInstances() {
    _worldBounds.reset();
    return _instances;
}

Bounds InstancedRenderer::WorldBounds() const {
    if (_instances.empty()) return {Owner().Position(), Vector::Zero};
    if (!_worldBounds) {
        const Bounds local = _mesh->LocalBounds();
        // Seeded with a real copy, so that nothing but the copies stretches the box; the loop
        // meeting that copy again changes nothing.
        _worldBounds = local.Transformed(_instances.front().transform);
        for (const DrawInstance& copy : _instances) _worldBounds->Encapsulate(local.Transformed(copy.transform));
    }
    return *_worldBounds;
}

void InstancedRenderer::Submit(IDrawSink& sink, const RenderView&) {
    if (_instances.empty()) return;
    sink.Draw({.mesh = _mesh.get(),
               .material = SharedMaterial().get(),
               .properties = &Properties(),
               .instances = _instances});
}

void InstancedRenderer::SubmitAhead(IDrawSink& sink) const {
    static constexpr DrawInstance One;
    sink.Draw({.mesh = _mesh.get(),
               .material = SharedMaterial().get(),
               .properties = Properties().IsEmpty() ? nullptr : &Properties(),
               .instances = {&One, 1}});
}

}  // namespace engine

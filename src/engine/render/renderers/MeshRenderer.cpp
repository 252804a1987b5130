/*
 * Draws one mesh at its object's transform and keeps its world box between calls.
 */
#include "engine/render/renderers/MeshRenderer.h"

namespace engine {

void MeshRenderer::Describe(Schema<MeshRenderer>& schema) {
    schema.Extends<Renderer>().Field("mesh", &MeshRenderer::_mesh);
}

Bounds MeshRenderer::WorldBounds() const {
    const Bounds local = _mesh ? _mesh->LocalBounds() : Bounds();
    // The pose alone would miss a mesh that was swapped or reshaped, and the local bounds alone a
    // moving object. The empty `_measuredPose` makes the first call measure.
    if (_measuredPose != Owner().PoseVersion() || _measuredBounds != local) {
        _measuredPose = Owner().PoseVersion();
        _measuredBounds = local;
        _worldBounds = local.Transformed(Owner().LocalToWorld());
    }
    return _worldBounds;
}

void MeshRenderer::Submit(IDrawSink& sink, const RenderView&) {
    if (_mesh) SubmitMesh(sink, *_mesh, Owner().LocalToWorld());
}

}  // namespace engine

/*
 * Rebuilds a ribbon's mesh in `Submit` for each view, since its shape depends on where that view's
 * eye is. The points are turned into world space on the way into the strip, so the mesh goes out
 * with an identity transform. `Build` is the step that a subclass can replace.
 */
#include "engine/render/renderers/LineRenderer.h"

namespace engine {

void LineRenderer::Describe(Schema<LineRenderer>& schema) {
    schema.Extends<Renderer>()
        .Field("positions", &LineRenderer::_positions)
        .Field("worldSpace", &LineRenderer::_worldSpace)
        .Field("width", &LineRenderer::_width)
        .Field("widthCurve", &LineRenderer::_widthCurve)
        .Field("colors", &LineRenderer::_colors);
}

void LineRenderer::Awake() {
    if (!SharedMaterial()) SetSharedMaterial(Assets::Load<Material>(DefaultMaterial()));
}

Bounds LineRenderer::WorldBounds() const {
    if (_positions.empty()) return {Owner().Position(), {}};
    const Bounds around = Bounds::Around(_positions);
    // Padded after the transform, because the width is in world metres and the object's scale does
    // not touch it.
    return (_worldSpace ? around : around.Transformed(Owner().LocalToWorld())).Padded(_width);
}

void LineRenderer::Submit(IDrawSink& sink, const RenderView& view) {
    if (_positions.size() < 2) return;
    float length = 0;
    for (size_t i = 1; i < _positions.size(); ++i) length += Distance(_positions[i - 1], _positions[i]);
    _strip.Clear();
    float covered = 0;
    for (size_t i = 0; i < _positions.size(); ++i) {
        if (i > 0) covered += Distance(_positions[i - 1], _positions[i]);
        // By distance, not by index: points at 0, 1 and 4 metres give 0, 0.25 and 1.
        const float along = InverseLerp(0, length, covered);
        _strip.Add({ToWorld(_positions[i]), _width * _widthCurve.Evaluate(along), _colors.Evaluate(along), along});
    }
    Build(_strip, view, _mesh.Edit());
    SubmitMesh(sink, _mesh, Mat4(1));
}

void LineRenderer::Build(StripBuilder& strip, const RenderView& view, MeshData& result) const {
    strip.BuildRibbon(view.position, result);
}

}  // namespace engine

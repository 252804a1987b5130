#include "engine/render/renderers/TrailRenderer.h"

namespace engine {

void TrailRenderer::Describe(Schema<TrailRenderer>& schema) {
    // Late, so that whatever moves the object has done so.
    schema.Extends<Renderer>()
        .ExecutionOrder(10000)
        .Field("lifetime", &TrailRenderer::_lifetime)
        .Field("width", &TrailRenderer::_width)
        .Field("widthCurve", &TrailRenderer::_widthCurve)
        .Field("colors", &TrailRenderer::_colors)
        .Field("minDistance", &TrailRenderer::_minDistance)
        .Field("emitting", &TrailRenderer::_emitting);
}

void TrailRenderer::Awake() {
    if (!SharedMaterial()) SetSharedMaterial(Assets::Load<Material>("materials/unlit_alpha"));
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    Clear();
}

void TrailRenderer::LateUpdate() {
    DropExpired();
    if (!_emitting) return;
    // The newest mark rides on the object until it is far enough from the one before to be left behind.
    const size_t count = _marks.size();
    if (count >= 2 && Distance(_marks[count - 2].position, _marks.back().position) < _minDistance) _marks.pop_back();
    _marks.push_back({Owner().Position(), Time::Now()});
}

void TrailRenderer::DropExpired() {
    // One expired mark stays, so that the tail shrinks evenly instead of by whole pieces.
    const float limit = Time::Now() - _lifetime;
    const auto firstLive = std::ranges::find_if(_marks, [&](const Mark& mark) { return mark.time > limit; });
    if (firstLive == _marks.end()) return Clear();
    if (firstLive == _marks.begin()) return;
    _marks.erase(_marks.begin(), firstLive - 1);
    _marks[0] = {Lerp(_marks[0].position, _marks[1].position, InverseLerp(_marks[0].time, _marks[1].time, limit)),
                 limit};
}

Bounds TrailRenderer::WorldBounds() const {
    Bounds bounds{_marks.empty() ? Owner().Position() : _marks[0].position, {}};
    for (const Mark& mark : _marks) bounds.Encapsulate(mark.position);
    return bounds.Padded(_width);
}

void TrailRenderer::Submit(IDrawSink& sink, const RenderView& view) {
    if (_marks.size() < 2) return;
    _strip.Clear();
    for (auto mark = _marks.rbegin(); mark != _marks.rend(); ++mark) {
        const float age = InverseLerp(0, _lifetime, Time::Now() - mark->time);
        _strip.Add({mark->position, _width * _widthCurve.Evaluate(age), _colors.Evaluate(age), age});
    }
    _strip.BuildRibbon(view.position, _mesh.Edit());
    SubmitMesh(sink, _mesh, Mat4(1));
}

}  // namespace engine

#pragma once

#include "engine/base/Curve.h"
#include "engine/base/Gradient.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/StripBuilder.h"
#include "engine/render/renderers/Renderer.h"

namespace engine {

/// A ribbon along the way that its object has lately come. It starts afresh each time it is enabled; after a
/// teleport, `Clear` it.
class TrailRenderer final : public Renderer {
public:
    static void Describe(Schema<TrailRenderer>& schema);

    bool IsEmitting() const { return _emitting; }
    /// What has been laid fades away as usual.
    void SetEmitting(bool emitting) { _emitting = emitting; }
    void Clear() { _marks.clear(); }
    int PositionCount() const { return static_cast<int>(_marks.size()); }

    void SetLifetime(float seconds) { _lifetime = seconds; }
    void SetWidth(float metres) { _width = metres; }
    void SetColors(Gradient colors) { _colors = std::move(colors); }

    Bounds WorldBounds() const override;
    void Submit(IDrawSink& sink, const RenderView& view) override;

private:
    struct Mark {
        Vec3 position;
        float time = 0;
    };

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void DropExpired();

    float _lifetime = 0.3f;                         ///< Seconds.
    float _width = 0.05f;                           ///< Metres.
    Curve _widthCurve = Curve::Linear(0, 1, 1, 0);  ///< Multiplies the width, from new at 0 to expiring at 1.
    Gradient _colors = Gradient::Between(Color::White, Color::White.WithAlpha(0));  ///< Likewise by age.
    float _minDistance = 0.05f;  ///< Metres from one point to the next.
    bool _emitting = true;

    std::vector<Mark> _marks;  ///< The oldest first.
    StripBuilder _strip;
    Mesh _mesh;
};

}  // namespace engine

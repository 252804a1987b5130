#pragma once

#include "engine/base/Curve.h"
#include "engine/base/Gradient.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/StripBuilder.h"
#include "engine/render/renderers/Renderer.h"

namespace engine {

/// A ribbon through a row of points, turned to the camera. Without a material it is plain, unlit and blended.
class LineRenderer : public Renderer {
public:
    static void Describe(Schema<LineRenderer>& schema);

    std::span<const Vec3> Positions() const { return _positions; }
    void SetPositions(std::span<const Vec3> positions) { _positions.assign(positions.begin(), positions.end()); }
    int PositionCount() const { return static_cast<int>(_positions.size()); }
    void SetPositionCount(int count) { _positions.resize(count); }
    void SetPosition(int index, Vec3 position) { _positions.at(index) = position; }
    void SetWorldSpace(bool worldSpace) { _worldSpace = worldSpace; }

    float Width() const { return _width; }
    void SetWidth(float metres) { _width = metres; }
    void SetWidthCurve(Curve curve) { _widthCurve = std::move(curve); }
    const Gradient& Colors() const { return _colors; }
    void SetColors(Gradient colors) { _colors = std::move(colors); }

    Bounds WorldBounds() const override;
    void Submit(IDrawSink& sink, const RenderView& view) override;

protected:
    virtual std::string_view DefaultMaterial() const { return "materials/unlit_alpha"; }
    virtual void Build(StripBuilder& strip, const RenderView& view, MeshData& result) const;

private:
    void Awake() override;
    Vec3 ToWorld(Vec3 position) const { return _worldSpace ? position : Owner().TransformPoint(position); }

    std::vector<Vec3> _positions;
    bool _worldSpace = true;                 ///< Off: the positions are in the object's space.
    float _width = 0.02f;                    ///< Metres.
    Curve _widthCurve = Curve::Constant(1);  ///< Multiplies the width, from the first point at 0 to the last at 1.
    Gradient _colors;                        ///< Likewise along the line.

    StripBuilder _strip;
    Mesh _mesh;
};

}  // namespace engine

#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A true cylinder, which stands still on its end and rolls smoothly on its side: bottles, glasses, plates, stools.
class CylinderCollider final : public Collider {
public:
    static void Describe(Schema<CylinderCollider>& schema);

    float Radius() const { return _radius; }
    void SetRadius(float radius) { Change(_radius, radius, "radius"); }
    float Height() const { return _height; }
    void SetHeight(float height) { Change(_height, height, "height"); }
    Axis GetAxis() const { return _axis; }
    void SetAxis(Axis axis) { Change(_axis, axis, "axis"); }

private:
    physics::Geometry GeometryAt(Vec3 scale) const override;

    float _radius = 0.5f;  ///< Metres.
    float _height = 1;     ///< Metres.
    Axis _axis = Axis::Y;
};

}  // namespace engine

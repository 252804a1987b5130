#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A rod with round ends, for limbs and handles.
class CapsuleCollider final : public Collider {
public:
    static void Describe(Schema<CapsuleCollider>& schema);

    float Radius() const { return _radius; }
    void SetRadius(float radius) { Change(_radius, radius, "radius"); }
    float Height() const { return _height; }
    void SetHeight(float height) { Change(_height, height, "height"); }
    Axis GetAxis() const { return _axis; }
    void SetAxis(Axis axis) { Change(_axis, axis, "axis"); }

private:
    physics::Geometry GeometryAt(Vec3 scale) const override;

    float _radius = 0.5f;  ///< Metres.
    float _height = 2;     ///< Metres from tip to tip.
    Axis _axis = Axis::Y;
};

}  // namespace engine

#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A shape of a radius and a height along one of the object's axes, which the capsule and the cylinder both are.
class RoundCollider : public Collider {
public:
    static void Describe(Schema<RoundCollider>& schema);

    float Radius() const { return _radius; }
    void SetRadius(float radius) { Change(_radius, radius, "radius"); }
    float Height() const { return _height; }
    void SetHeight(float height) { Change(_height, height, "height"); }
    Axis GetAxis() const { return _axis; }
    void SetAxis(Axis axis) { Change(_axis, axis, "axis"); }

protected:
    explicit RoundCollider(float height) : _height(height) {}

private:
    float _radius = 0.5f;  ///< Metres.
    float _height;         ///< Metres along the axis; a capsule's from tip to tip.
    Axis _axis = Axis::Y;
};

}  // namespace engine

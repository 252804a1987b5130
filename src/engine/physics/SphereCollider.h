#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// Stays round: it takes the greatest of its object's three scales.
class SphereCollider final : public Collider {
public:
    static void Describe(Schema<SphereCollider>& schema);

    float Radius() const { return _radius; }
    void SetRadius(float radius) { Change(_radius, radius, "radius"); }

private:
    physics::Geometry GeometryAt(Vec3 scale) const override;

    float _radius = 0.5f;  ///< Metres.
};

}  // namespace engine

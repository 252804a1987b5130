#pragma once

#include "engine/physics/RoundCollider.h"

namespace engine {

/// A true cylinder, which stands still on its end and rolls smoothly on its side: bottles, glasses, plates, stools.
class CylinderCollider final : public RoundCollider {
public:
    static void Describe(Schema<CylinderCollider>& schema);

    CylinderCollider() : RoundCollider(1) {}

private:
    physics::Geometry GeometryAt(Vec3 scale) const override;
};

}  // namespace engine

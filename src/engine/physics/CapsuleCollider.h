#pragma once

#include "engine/physics/RoundCollider.h"

namespace engine {

/// A rod with round ends, for limbs and handles.
class CapsuleCollider final : public RoundCollider {
public:
    static void Describe(Schema<CapsuleCollider>& schema);

    CapsuleCollider() : RoundCollider(2) {}

private:
    physics::Geometry GeometryAt(Vec3 scale) const override;
};

}  // namespace engine

#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// The cheapest and steadiest shape for floors, walls and furniture.
class BoxCollider final : public Collider {
public:
    static void Describe(Schema<BoxCollider>& schema);

    Vec3 Size() const { return _size; }
    void SetSize(Vec3 size) { Change(_size, size, "size"); }

private:
    physics::Geometry GeometryAt(Vec3 scale) const override;

    Vec3 _size = Vector::One;  ///< Metres from face to face.
};

}  // namespace engine

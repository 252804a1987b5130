#pragma once

#include "engine/base/Geometry.h"
#include "game/actors/zones/ZoneName.h"
#include "game/core/Game.h"

namespace engine {
class BoxCollider;
}

namespace fernwick {

/// A named box of the scene, given by the box collider beside it. The collider only shows where the box is: it is
/// switched off when the zone wakes. The box stays along the world's axes however the object is turned.
class Zone final : public Component {
public:
    static void Describe(Schema<Zone>& schema);

    ZoneName GetZoneName() const { return _zoneName; }
    const Bounds& GetBounds() const { return _bounds; }
    /// Whether the point lies inside the box or on its faces.
    bool CheckZone(Vec3 point) const { return _bounds.Contains(point); }

private:
    void Awake() override;

    ZoneName _zoneName = ZoneName::None;

    Ref<engine::BoxCollider> _collider;
    Bounds _bounds{};
};

}  // namespace fernwick

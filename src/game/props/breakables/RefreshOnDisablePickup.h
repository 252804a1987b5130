#pragma once

#include "game/core/Game.h"
#include "game/spatial/refresh/IRefreshable.h"

namespace fernwick {

class ObjectActivityController;
class Pickup;
class VacuumableObject;

/// Has a pickup that took itself out of play, burnt or vacuumed, put back where it first stood once the player is
/// looking elsewhere.
class RefreshOnDisablePickup final : public Component, public IRefreshable {
public:
    static void Describe(Schema<RefreshOnDisablePickup>& schema);

    void Refresh() override;

private:
    void Awake() override;
    void OnDisable() override;

    Ref<Pickup> _pickup;
    Ref<VacuumableObject> _vacuumableObject;
    std::vector<Ref<ObjectActivityController>> _objectActivityControllers;
    Pose _defaultPose;
    Vec3 _defaultScale = Vector::One;
};

}  // namespace fernwick

#pragma once

#include "game/props/breakables/Breakable.h"
#include "game/spatial/refresh/IRefreshable.h"

namespace fernwick {

/// Has a broken pickup put back where it first stood, once the player is looking elsewhere.
class RefreshOnBreakPickup final : public Component, public IRefreshable {
public:
    static void Describe(Schema<RefreshOnBreakPickup>& schema);

    void Refresh() override;

private:
    void Awake() override;
    void Start() override;

    Ref<Pickup> _pickup;
    Ref<Breakable> _breakable;
    std::vector<Ref<ObjectActivityController>> _objectActivityControllers;
    Pose _defaultPose;
    Vec3 _defaultScale = Vector::One;
};

}  // namespace fernwick

#pragma once

#include "game/core/Game.h"
#include "game/core/collections/StaticList.h"
#include "game/core/speed/SpeedometerData.h"

namespace fernwick {

class SpeedometerSystem;

/// Tells how fast its object moved and turned in the last frame, whatever moved it; see `SpeedometerData`.
/// Everything reads zero while it is disabled, and for two frames after it is enabled.
class Speedometer final : public Component, public IStaticListElement {
public:
    static void Describe(Schema<Speedometer>& schema);

    float WorldLinearSpeed() const { return Latest().WorldLinearSpeed; }
    float LocalLinearSpeed() const { return Latest().LocalLinearSpeed; }
    float WorldAngularSpeed() const { return Latest().WorldAngularSpeed; }
    float LocalAngularSpeed() const { return Latest().LocalAngularSpeed; }
    float OriginAngularSpeed() const { return Latest().OriginAngularSpeed; }
    Vec3 DirectionGlobal() const { return Latest().WorldDirection; }
    Vec3 DirectionLocal() const { return Latest().LocalDirection; }
    Vec3 AxisAngularSpeed() const { return Latest().AxisAngularSpeed; }

private:
    void Inject(Container& services) override;
    void OnEnable() override;
    void OnDisable() override;

    SpeedometerData Latest() const;

    Ref<SpeedometerSystem> _speedometerSystem;
};

}  // namespace fernwick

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

    float WorldLinearSpeed() const { return Latest().worldLinearSpeed; }
    float LocalLinearSpeed() const { return Latest().localLinearSpeed; }
    float WorldAngularSpeed() const { return Latest().worldAngularSpeed; }
    float LocalAngularSpeed() const { return Latest().localAngularSpeed; }
    float OriginAngularSpeed() const { return Latest().originAngularSpeed; }
    Vec3 DirectionGlobal() const { return Latest().worldDirection; }
    Vec3 DirectionLocal() const { return Latest().localDirection; }
    Vec3 AxisAngularSpeed() const { return Latest().axisAngularSpeed; }

private:
    void Inject(Container& services) override;
    void OnEnable() override;
    void OnDisable() override;

    SpeedometerData Latest() const;

    Ref<SpeedometerSystem> _speedometerSystem;
};

}  // namespace fernwick

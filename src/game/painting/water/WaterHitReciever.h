#pragma once

#include "game/painting/water/IWaterReciever.h"

namespace fernwick {

/// Hands a stream's hit on to whatever listens.
class WaterHitReciever final : public Component, public IWaterReciever {
public:
    static void Describe(Schema<WaterHitReciever>& schema);

    void RecieveWater(Ref<RigidBody> body, Vec3 point, Vec3 direction, float force) override;

    Event<Ref<RigidBody>, Vec3, Vec3, float> OnHit;
};

}  // namespace fernwick

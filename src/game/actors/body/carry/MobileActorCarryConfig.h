#pragma once

#include "game/core/records/Record.h"

namespace fernwick {

/// How a carried guest hangs from the player's hold point, and how hard it is thrown.
struct MobileActorCarryConfig final : Record {
    static void Describe(Schema<MobileActorCarryConfig>& schema);

    bool DisableGravityWhileCarried = true;
    float DamperMultiplier = 12;   ///< On the limbs' joint dampers, so that they swing less. At least 1.
    float MaxAngularVelocity = 7;  ///< Radians a second of a carried limb.
    float SleepThreshold = 0.05f;  ///< Of a carried limb.
    Vec2 ThrowForce{40, 15};       ///< Newton seconds along the camera's forward and up, on every bone.

private:
    void Clamp();
};

}  // namespace fernwick

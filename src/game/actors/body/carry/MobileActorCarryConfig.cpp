/*
 * Maps the carry settings to their names in a record and pulls three of them into range once the
 * record is read, so code that uses a loaded record need not check those again.
 */
#include "game/actors/body/carry/MobileActorCarryConfig.h"

namespace fernwick {

void MobileActorCarryConfig::Describe(Schema<MobileActorCarryConfig>& schema) {
    schema.Extends<Record>()
        .Field("disableGravityWhileCarried", &MobileActorCarryConfig::DisableGravityWhileCarried)
        .Field("damperMultiplier", &MobileActorCarryConfig::DamperMultiplier)
        .Field("maxAngularVelocity", &MobileActorCarryConfig::MaxAngularVelocity)
        .Field("sleepThreshold", &MobileActorCarryConfig::SleepThreshold)
        .Field("throwForce", &MobileActorCarryConfig::ThrowForce)
        .AfterRead(&MobileActorCarryConfig::Clamp);
}

// A damper multiplier of 0.5 becomes 1, so carrying never loosens a limb's joint, and negative
// speeds or thresholds become 0. ThrowForce is left as read.
void MobileActorCarryConfig::Clamp() {
    DamperMultiplier = Max(DamperMultiplier, 1.0f);
    MaxAngularVelocity = Max(MaxAngularVelocity, 0.0f);
    SleepThreshold = Max(SleepThreshold, 0.0f);
}

}  // namespace fernwick

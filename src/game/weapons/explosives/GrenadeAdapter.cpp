/*
 * Arms the grenade through ArmPin when the base class calls SetOff, using the grenade set in the
 * data or else one on the same object.
 */
#include "game/weapons/explosives/GrenadeAdapter.h"

#include "game/weapons/explosives/Grenade.h"

namespace fernwick {

void GrenadeAdapter::Describe(Schema<GrenadeAdapter>& schema) {
    schema.Extends<ThrowExplosiveAdapter>().Field("grenade", &GrenadeAdapter::grenade);
}

void GrenadeAdapter::Awake() {
    if (!grenade) grenade = GetComponent<Grenade>();
}

void GrenadeAdapter::SetOff() {
    if (grenade) grenade->ArmPin();
}

}  // namespace fernwick

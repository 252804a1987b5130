#include "game/aquarium/shark/SharkBodyPart.h"

#include "game/aquarium/shark/Shark.h"

namespace fernwick {

void SharkBodyPart::Describe(Schema<SharkBodyPart>& schema) { schema.Required("shark", &SharkBodyPart::_shark); }

void SharkBodyPart::GravityPistolAffect(Pickup& pickup) {
    if (_shark) _shark->GravityPistolAffect(pickup);
}

void SharkBodyPart::GravityPistolAffectStop(Pickup& pickup) {
    if (_shark) _shark->GravityPistolAffectStop(pickup);
}

// Until the parts leave the shark's object, a shot finds the shark itself above the part.
void SharkBodyPart::GunAffect(IGun& gun, const RaycastHit& hit, float force, Vec3 direction) {
    if (_shark && !Owner().IsChildOf(_shark->Owner())) _shark->GunAffect(gun, hit, force, direction);
}

void SharkBodyPart::OnCollisionStay(const Collision& hit) {
    if (_shark) _shark->FeelScenery(hit);
}

}  // namespace fernwick

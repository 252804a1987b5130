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

void SharkBodyPart::OnCollisionStay(const Collision& hit) {
    if (_shark) _shark->FeelScenery(hit);
}

}  // namespace fernwick

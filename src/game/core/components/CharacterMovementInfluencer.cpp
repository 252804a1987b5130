/*
 * Fits a character's capsule to this object on each physics step. Centring it at half the height
 * keeps its bottom at zero: y 1.8 gives centre 0.9.
 */
#include "game/core/components/CharacterMovementInfluencer.h"

#include "engine/physics/CharacterController.h"

namespace fernwick {

void CharacterMovementInfluencer::Describe(Schema<CharacterMovementInfluencer>& schema) {
    schema.Required("characterController", &CharacterMovementInfluencer::_characterController);
}

void CharacterMovementInfluencer::FixedUpdate() {
    const Vec3 top = Owner().LocalPosition();
    _characterController->SetHeight(top.y);
    _characterController->SetCenter(WithY(top, top.y / 2));
}

}  // namespace fernwick

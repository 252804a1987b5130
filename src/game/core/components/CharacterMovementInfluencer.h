#pragma once

#include "game/core/Game.h"

namespace engine {
class CharacterController;
}

namespace fernwick {

/// Marks the top of a character's capsule: the capsule reaches from the floor up to this object.
class CharacterMovementInfluencer final : public Component {
public:
    static void Describe(Schema<CharacterMovementInfluencer>& schema);

private:
    void FixedUpdate() override;

    Ref<CharacterController> _characterController;
};

}  // namespace fernwick

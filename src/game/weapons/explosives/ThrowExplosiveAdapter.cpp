/*
 * Turns a press of the attack button into feedback, SetOff and a delayed throw, in that order.
 */
#include "game/weapons/explosives/ThrowExplosiveAdapter.h"

#include "engine/ui/draw/Sprite.h"
#include "game/player/throw/ThrowService.h"

namespace fernwick {

void ThrowExplosiveAdapter::Describe(Schema<ThrowExplosiveAdapter>& schema) {
    schema.Extends<PressFeedback>()
        .Field("throwForce", &ThrowExplosiveAdapter::throwForce)
        .Field("throwDelay", &ThrowExplosiveAdapter::throwDelay)
        .Field("useSprite", &ThrowExplosiveAdapter::_useSprite);
}

void ThrowExplosiveAdapter::Inject(Container& services) { services.Fill(_throwService); }

void ThrowExplosiveAdapter::StartAttack() {
    PlayPressFeedback();
    // Must precede the throw: a grenade starts its fuse on leaving the hand only if it is already
    // armed.
    SetOff();
    _throwService->TryThrow(throwDelay, throwForce);
}

}  // namespace fernwick

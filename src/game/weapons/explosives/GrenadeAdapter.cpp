#include "game/weapons/explosives/GrenadeAdapter.h"

#include "engine/ui/draw/Sprite.h"
#include "game/player/throw/ThrowService.h"
#include "game/weapons/explosives/Grenade.h"

namespace fernwick {

namespace {
constexpr float ThrowDelay = 0.2f;         ///< Seconds from the tap to the throw.
constexpr Vec2 ThrowForce = {7.0f, 2.0f};  ///< Metres a second, forward and up.
}  // namespace

void GrenadeAdapter::Describe(Schema<GrenadeAdapter>& schema) {
    schema.Extends<PressFeedback>().Field("useSprite", &GrenadeAdapter::_useSprite);
}

void GrenadeAdapter::Inject(Container& services) { services.Fill(_throwService); }

void GrenadeAdapter::Awake() { _explosive = GetComponent<Grenade>(); }

void GrenadeAdapter::StartAttack() {
    PlayPressFeedback();
    if (_explosive) _explosive->ArmPin();
    _throwService->TryThrow(ThrowDelay, ThrowForce);
}

}  // namespace fernwick

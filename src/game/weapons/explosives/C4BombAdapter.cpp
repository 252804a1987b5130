#include "game/weapons/explosives/C4BombAdapter.h"

#include "engine/ui/draw/Sprite.h"
#include "game/player/throw/ThrowService.h"
#include "game/weapons/explosives/C4Bomb.h"

namespace fernwick {

namespace {
constexpr float ThrowDelay = 0.2f;         ///< Seconds from the tap to the throw.
constexpr Vec2 ThrowForce = {7.0f, 2.0f};  ///< Metres a second, forward and up.
}  // namespace

void C4BombAdapter::Describe(Schema<C4BombAdapter>& schema) {
    schema.Extends<PressFeedback>().Field("useSprite", &C4BombAdapter::_useSprite);
}

void C4BombAdapter::Inject(Container& services) { services.Fill(_throwService); }

void C4BombAdapter::Awake() { _explosive = GetComponent<C4Bomb>(); }

void C4BombAdapter::StartAttack() {
    PlayPressFeedback();
    if (_explosive) _explosive->OnPressed();
    _throwService->TryThrow(ThrowDelay, ThrowForce);
}

}  // namespace fernwick

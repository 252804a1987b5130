/*
 * Splits a swing into two steps that a derived weapon calls itself: `TrySwing` applies the rate
 * limit and starts the feedback and the clip, and `Strike` hands the blow to the melee service.
 * Neither calls the other, so the limit covers the blow only if the caller strikes after a true
 * result.
 */
#include "game/player/adapters/SwingAdapter.h"

#include "engine/animation/clips/AnimationClip.h"
#include "engine/base/Random.h"
#include "engine/ui/draw/Sprite.h"
#include "game/player/hands/PlayerAnimatorService.h"

namespace fernwick {

void SwingAdapter::Describe(Schema<SwingAdapter>& schema) {
    schema.Extends<PressFeedback>()
        .Field("minDamage", &SwingAdapter::_minDamage)
        .Field("maxDamage", &SwingAdapter::_maxDamage)
        .Field("impulsePower", &SwingAdapter::_impulsePower)
        .Field("hitDelay", &SwingAdapter::_hitDelay)
        .Field("attackDelay", &SwingAdapter::_attackDelay)
        .Field("attackClip", &SwingAdapter::_attackClip)
        .Field("useSprite", &SwingAdapter::_useSprite);
}

void SwingAdapter::Inject(Container& services) { services.Fill(_attackService, _playerAnimatorService); }

bool SwingAdapter::TrySwing() {
    // The cooldown is asked first, so that a refused press shows nothing.
    if (!_attack.TryRestart(_attackDelay)) return false;
    PlayPressFeedback();
    _playerAnimatorService->PlayItemAttackAnimation(_attackClip);
    return true;
}

void SwingAdapter::Strike(std::function<void(Vec3)> onHit, Ref<SceneObject> weapon) {
    // The damage is drawn once, at this call, not when the blow lands.
    _attackService->DelayedAttack({.weapon = weapon ? weapon : Ref<SceneObject>(Owner()),
                                   .damage = Random::Range(_minDamage, _maxDamage),
                                   .impulsePower = _impulsePower,
                                   .onHit = std::move(onHit)},
                                  _hitDelay);
}

}  // namespace fernwick

/*
 * Runs a gadget's press and release through the subclass hooks, then the button feedback, then the
 * hands' animation.
 */
#include "game/player/adapters/GadgetTriggerAdapter.h"

#include "engine/animation/clips/AnimationClip.h"
#include "engine/ui/draw/Sprite.h"
#include "game/player/hands/PlayerAnimatorService.h"

namespace fernwick {

void GadgetTriggerAdapter::Describe(Schema<GadgetTriggerAdapter>& schema) {
    schema.Extends<PressFeedback>()
        .Field("useSprite", &GadgetTriggerAdapter::_useSprite)
        .Field("startUseClip", &GadgetTriggerAdapter::_startUseClip)
        .Field("usingClip", &GadgetTriggerAdapter::_usingClip);
}

void GadgetTriggerAdapter::Inject(Container& services) {
    // The animator is optional here: without one the gadget still works and only the animation is
    // skipped.
    _playerAnimatorService = services.TryResolve<PlayerAnimatorService>();
}

void GadgetTriggerAdapter::StartAttack() {
    Press();
    PlayPressFeedback();
    if (_startUseClip && _playerAnimatorService)
        _playerAnimatorService->PlayItemUsingAnimation(_startUseClip, _usingClip);
}

void GadgetTriggerAdapter::EndAttack() {
    Release();
    StopPressFeedback();
    // The same test as on the press, so an animation is stopped only where one would have been
    // started.
    if (_startUseClip && _playerAnimatorService) _playerAnimatorService->StopItemUsingAnimation();
}

}  // namespace fernwick

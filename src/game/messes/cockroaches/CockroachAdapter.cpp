/*
 * Passes a squeeze in the hand on to the cockroach. Beginning a use presses it, starts the press
 * feedback and then the hand animation; stopping ends the same three in the same order.
 */
#include "game/messes/cockroaches/CockroachAdapter.h"

#include "engine/animation/clips/AnimationClip.h"
#include "engine/ui/draw/Sprite.h"
#include "game/messes/cockroaches/Cockroach.h"
#include "game/player/hands/PlayerAnimatorService.h"

namespace fernwick {

void CockroachAdapter::Describe(Schema<CockroachAdapter>& schema) {
    schema.Extends<PressFeedback>()
        .Field("cockroach", &CockroachAdapter::_cockroach)
        .Field("useSprite", &CockroachAdapter::_useSprite)
        .Field("startUseClip", &CockroachAdapter::_startUseClip)
        .Field("usingClip", &CockroachAdapter::_usingClip);
}

void CockroachAdapter::Inject(Container& services) {
    _playerAnimatorService = services.TryResolve<PlayerAnimatorService>();
}

void CockroachAdapter::Awake() {
    // A cockroach set through the schema wins over the one beside this component; past this check,
    // BeginUse and StopUse use it without testing it.
    if (!_cockroach) _cockroach = GetComponent<Cockroach>();
    if (!_cockroach) throw std::invalid_argument(Owner().Path() + " squeezes no cockroach");
}

void CockroachAdapter::BeginUse() {
    _cockroach->OnPressed();
    PlayPressFeedback();
    if (_startUseClip && _playerAnimatorService)
        _playerAnimatorService->PlayItemUsingAnimation(_startUseClip, _usingClip);
}

void CockroachAdapter::StopUse() {
    _cockroach->OnUnpressed();
    StopPressFeedback();
    if (_startUseClip && _playerAnimatorService) _playerAnimatorService->StopItemUsingAnimation();
}

}  // namespace fernwick

#include "game/player/adapters/GuitarAdapter.h"

#include "engine/animation/clips/AnimationClip.h"
#include "engine/ui/draw/Sprite.h"
#include "game/player/hands/PlayerAnimatorService.h"

namespace fernwick {

void GuitarAdapter::Describe(Schema<GuitarAdapter>& schema) {
    schema.Extends<PressFeedback>()
        .Field("useSprite", &GuitarAdapter::useSprite)
        .Field("startUseClip", &GuitarAdapter::startUseClip)
        .Field("useClip", &GuitarAdapter::useClip);
}

void GuitarAdapter::Inject(Container& services) {
    _playerAnimatorService = services.TryResolve<PlayerAnimatorService>();
}

void GuitarAdapter::BeginUse() {
    if (std::exchange(_strumming, true)) return;
    if (_playerAnimatorService && startUseClip) _playerAnimatorService->PlayItemUsingAnimation(startUseClip, useClip);
    PlayPressFeedback();
}

void GuitarAdapter::StopUse() {
    // Every stop is harmless without a begin: the one that a drop brings must not count as a play.
    if (!std::exchange(_strumming, false)) return;
    if (_playerAnimatorService && startUseClip) _playerAnimatorService->StopItemUsingAnimation();
    StopPressFeedback();
    OnUsed();
}

}  // namespace fernwick

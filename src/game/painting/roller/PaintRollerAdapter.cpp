#include "game/painting/roller/PaintRollerAdapter.h"

#include "engine/animation/clips/AnimationClip.h"
#include "engine/ui/draw/Sprite.h"
#include "game/painting/roller/PaintBrush.h"
#include "game/player/hands/PlayerAnimatorService.h"

namespace fernwick {

void PaintRollerAdapter::Describe(Schema<PaintRollerAdapter>& schema) {
    schema.Extends<PressFeedback>()
        .Required("paintBrush", &PaintRollerAdapter::_paintBrush)
        .Field("useSprite", &PaintRollerAdapter::_useSprite)
        .Field("startUseClip", &PaintRollerAdapter::_startUseClip)
        .Field("useClip", &PaintRollerAdapter::_useClip);
}

void PaintRollerAdapter::Inject(Container& services) { services.Fill(_playerAnimatorService); }

void PaintRollerAdapter::BeginUse() {
    _paintBrush->Paint();
    PlayPressFeedback();
    _playerAnimatorService->PlayItemUsingAnimation(_startUseClip, _useClip);
}

void PaintRollerAdapter::StopUse() {
    _paintBrush->StopPainting();
    StopPressFeedback();
    _playerAnimatorService->StopItemUsingAnimation();
}

}  // namespace fernwick

#include "game/painting/tools/MopAdapter.h"

#include "engine/animation/clips/AnimationClip.h"
#include "engine/ui/draw/Sprite.h"
#include "game/core/sound/components/TriggerPressAudio.h"
#include "game/painting/tools/CameraRayPaintLogic.h"
#include "game/painting/tools/IToolUseEffects.h"
#include "game/player/hands/PlayerAnimatorService.h"

namespace fernwick {

void MopAdapter::Describe(Schema<MopAdapter>& schema) {
    schema.Required("paintBrush", &MopAdapter::_paintBrush)
        .Required("triggerPressAudio", &MopAdapter::_triggerPressAudio)
        .Field("dirtFxCreator", &MopAdapter::_dirtFxCreator)
        .Field("useSprite", &MopAdapter::_useSprite)
        .Field("startUseClip", &MopAdapter::_startUseClip)
        .Field("useClip", &MopAdapter::_useClip);
}

void MopAdapter::Inject(Container& services) { services.Fill(_playerAnimatorService); }

void MopAdapter::BeginUse() {
    _triggerPressAudio->Play();
    _paintBrush->Paint();
    if (_dirtFxCreator) _dirtFxCreator->StartUse();
    _playerAnimatorService->PlayItemUsingAnimation(_startUseClip, _useClip);
}

void MopAdapter::StopUse() {
    _triggerPressAudio->Stop();
    _paintBrush->StopPainting();
    if (_dirtFxCreator) _dirtFxCreator->StopUse();
    _playerAnimatorService->StopItemUsingAnimation();
}

}  // namespace fernwick

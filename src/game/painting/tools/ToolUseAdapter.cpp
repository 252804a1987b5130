#include "game/painting/tools/ToolUseAdapter.h"

#include "engine/animation/clips/AnimationClip.h"
#include "engine/ui/draw/Sprite.h"
#include "game/player/hands/PlayerAnimatorService.h"

namespace fernwick {

void ToolUseAdapter::Describe(Schema<ToolUseAdapter>& schema) {
    schema.Extends<PressFeedback>()
        .Field("useSprite", &ToolUseAdapter::_useSprite)
        .Field("startUseClip", &ToolUseAdapter::_startUseClip);
}

void ToolUseAdapter::Inject(Container& services) { services.Fill(_playerAnimatorService); }

void ToolUseAdapter::BeginUse() {
    SwitchOn();
    PlayPressFeedback();
    PlayUsingPose();
}

void ToolUseAdapter::StopUse() {
    SwitchOff();
    StopPressFeedback();
    StopUsingPose();
}

void ToolUseAdapter::PlayUsingPose() { _playerAnimatorService->PlayItemUsingAnimation(_startUseClip, _useClip); }

void ToolUseAdapter::StopUsingPose() { _playerAnimatorService->StopItemUsingAnimation(); }

}  // namespace fernwick

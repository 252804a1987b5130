/*
 * Runs each press and release through one fixed sequence, with the adapter's own SwitchOn or
 * SwitchOff before or after the feedback and the hands' animation last.
 */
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
    // The order is set at construction and not changed afterwards, so exactly one of the two
    // checks holds and the feedback plays once.
    if (_order == Order::FeedbackFirst) PlayPressFeedback();
    SwitchOn();
    if (_order == Order::SwitchFirst) PlayPressFeedback();
    _playerAnimatorService->PlayItemUsingAnimation(_startUseClip, _useClip);
}

void ToolUseAdapter::StopUse() {
    if (_order == Order::FeedbackFirst) StopPressFeedback();
    SwitchOff();
    if (_order == Order::SwitchFirst) StopPressFeedback();
    _playerAnimatorService->StopItemUsingAnimation();
}

}  // namespace fernwick

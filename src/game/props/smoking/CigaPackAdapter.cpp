/*
 * Ties the start and end of a use to the pack. BeginUse starts the press feedback, opens a closed
 * pack and plays the hand clips; StopUse asks the pack for a cigarette between ending the feedback
 * and ending the clips.
 */
#include "game/props/smoking/CigaPackAdapter.h"

#include "engine/animation/clips/AnimationClip.h"
#include "engine/ui/draw/Sprite.h"
#include "game/player/hands/PlayerAnimatorService.h"
#include "game/props/smoking/CigaPack.h"

namespace fernwick {

void CigaPackAdapter::Describe(Schema<CigaPackAdapter>& schema) {
    schema.Extends<PressFeedback>()
        .Field("cigaPack", &CigaPackAdapter::_cigaPack)
        .Field("startUseClip", &CigaPackAdapter::_startUseClip)
        .Field("usingClip", &CigaPackAdapter::_usingClip)
        .Field("useSprite", &CigaPackAdapter::_useSprite);
}

void CigaPackAdapter::Inject(Container& services) { services.Fill(_playerAnimatorService); }

void CigaPackAdapter::Awake() {
    if (!_cigaPack) _cigaPack = GetComponent<CigaPack>();
    // Both use methods call the pack without a check, so a missing one stops here with the
    // object's path.
    if (!_cigaPack) throw std::runtime_error(fmt::format("{} opens no pack", Owner().Path()));
}

void CigaPackAdapter::BeginUse() {
    PlayPressFeedback();
    if (!_cigaPack->IsOpen()) _cigaPack->Open();
    _playerAnimatorService->PlayItemUsingAnimation(_startUseClip, _usingClip);
}

void CigaPackAdapter::StopUse() {
    StopPressFeedback();
    _cigaPack->TryTakeCigarette();
    _playerAnimatorService->StopItemUsingAnimation();
}

}  // namespace fernwick

/*
 * Translates the use of an item into the mouthpiece's trigger and a hand animation. StopUse is
 * both the end of use and the listener to OnEndPuff, so one use may run it twice: it releases the
 * trigger, the mouthpiece then ends its puff, and that event calls it again. It must therefore
 * stay harmless when repeated.
 */
#include "game/props/hookah/HookahTubeAdapter.h"

#include "engine/animation/clips/AnimationClip.h"
#include "engine/ui/draw/Sprite.h"
#include "game/player/hands/PlayerAnimatorService.h"
#include "game/props/hookah/HookahTube.h"

namespace fernwick {

void HookahTubeAdapter::Describe(Schema<HookahTubeAdapter>& schema) {
    schema.Field("hookahTube", &HookahTubeAdapter::_hookahTube)
        .Field("startUseClip", &HookahTubeAdapter::_startUseClip)
        .Field("usingClip", &HookahTubeAdapter::_usingClip)
        .Field("useSprite", &HookahTubeAdapter::_useSprite);
}

void HookahTubeAdapter::Inject(Container& services) { services.Fill(_playerAnimatorService); }

void HookahTubeAdapter::Awake() {
    // A mouthpiece set in the schema wins over one on the same object.
    if (!_hookahTube) _hookahTube = GetComponent<HookahTube>();
    if (!_hookahTube) throw std::runtime_error(fmt::format("{} has no mouthpiece to smoke", Owner().Path()));
}

void HookahTubeAdapter::Start() { _hookahTube->OnEndPuff.Add(this, &HookahTubeAdapter::StopUse); }

void HookahTubeAdapter::OnDestroy() {
    // Pairs with the Add in Start, so that the mouthpiece does not call an adapter that is gone.
    if (_hookahTube) _hookahTube->OnEndPuff.Remove(this, &HookahTubeAdapter::StopUse);
}

void HookahTubeAdapter::BeginUse() {
    _hookahTube->OnPressed();
    _playerAnimatorService->PlayItemUsingAnimation(_startUseClip, _usingClip);
}

void HookahTubeAdapter::StopUse() {
    _hookahTube->OnUnpressed();
    _playerAnimatorService->StopItemUsingAnimation();
}

}  // namespace fernwick

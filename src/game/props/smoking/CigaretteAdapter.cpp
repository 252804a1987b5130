/*
 * Carries a held cigarette through one use. BeginUse lights it, starts the hand clips and sets a
 * delayed call that hands it to the CigaretteSocket on the camera's object. StopUse takes all that
 * back, whether the player lets go or the cigarette's OnSmoked event calls it.
 */
#include "game/props/smoking/CigaretteAdapter.h"

#include "engine/animation/clips/AnimationClip.h"
#include "engine/scene/Tweens.h"
#include "engine/ui/draw/Sprite.h"
#include "game/player/camera/PlayerCamera.h"
#include "game/player/hands/PlayerAnimatorService.h"
#include "game/props/smoking/Cigarette.h"
#include "game/props/smoking/CigaretteSocket.h"

namespace fernwick {

void CigaretteAdapter::Describe(Schema<CigaretteAdapter>& schema) {
    schema.Field("cigarette", &CigaretteAdapter::_cigarette)
        .Field("consumeStartClip", &CigaretteAdapter::_consumeStartClip)
        .Field("consumeClip", &CigaretteAdapter::_consumeClip)
        .Field("useSprite", &CigaretteAdapter::_useSprite);
}

void CigaretteAdapter::Inject(Container& services) { services.Fill(_playerAnimatorService, _playerCamera); }

void CigaretteAdapter::Awake() {
    if (!_cigarette) _cigarette = GetComponent<Cigarette>();
    if (!_cigarette) throw std::runtime_error(fmt::format("{} smokes no cigarette", Owner().Path()));
}

void CigaretteAdapter::OnDisable() {
    _cigarette->OnSmoked.Remove(this, &CigaretteAdapter::OnSmoked);
    _moveToMouthDelay.Kill();
}

Ref<CigaretteSocket> CigaretteAdapter::Mouth() const {
    return _playerCamera ? _playerCamera->GetComponent<CigaretteSocket>() : nullptr;
}

void CigaretteAdapter::BeginUse() {
    if (_cigarette->IsSmoked()) return;
    if (!_cigarette->InProgress()) _cigarette->FireUp();
    // Removed before it is added, so that a second BeginUse without a StopUse does not leave two
    // subscriptions.
    _cigarette->OnSmoked.Remove(this, &CigaretteAdapter::OnSmoked);
    _cigarette->OnSmoked.Add(this, &CigaretteAdapter::OnSmoked);
    _playerAnimatorService->PlayItemUsingAnimation(_consumeStartClip, _consumeClip);
    _moveToMouthDelay.Kill();
    // The wait lasts as long as the start clip; with no clip it is 0.
    const float startLength = _consumeStartClip ? _consumeStartClip->length : 0;
    _moveToMouthDelay = Tweens::DelayedCall(this, startLength, [this] {
        const Ref<CigaretteSocket> mouth = Mouth();
        if (!mouth) return;
        // Attach overwrites the active cigarette without unsubscribing from it, so the last one
        // has to be out first.
        mouth->Unattach();
        mouth->Attach(*_cigarette);
    });
}

void CigaretteAdapter::StopUse() {
    // Let go before the hand got there, it stays in the hand rather than being smoked for good.
    _moveToMouthDelay.Kill();
    _cigarette->OnSmoked.Remove(this, &CigaretteAdapter::OnSmoked);
    // Only this cigarette is taken out; another one that has since gone into the mouth stays
    // there.
    if (const Ref<CigaretteSocket> mouth = Mouth(); mouth && mouth->ActiveCigarette() == _cigarette) mouth->Unattach();
    _playerAnimatorService->StopItemUsingAnimation();
}

}  // namespace fernwick

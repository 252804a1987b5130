/*
 * Runs down a store of drinking seconds while the item is in use. BeginUse plays the hand
 * animation and starts consuming, at once or after the start clip; a regular update then takes off
 * each frame's time until the bottle is empty or use stops. Finish is the common way out for
 * release, emptying and breaking. The flag for consuming is kept apart from the one for being
 * registered, so that a disabled bottle can take up its update again.
 */
#include "game/props/food/BottleAdapter.h"

#include "engine/animation/clips/AnimationClip.h"
#include "engine/scene/Tweens.h"
#include "engine/ui/draw/Sprite.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/player/hands/PlayerAnimatorService.h"
#include "game/player/movement/PlayerParticleService.h"
#include "game/props/breakables/Breakable.h"

namespace fernwick {

void BottleAdapter::Describe(Schema<BottleAdapter>& schema) {
    schema.Field("consumptionTime", &BottleAdapter::_consumptionTime)
        .Field("waitTillStartAnimationEnds", &BottleAdapter::_waitTillStartAnimationEnds)
        .Field("consumeStartClip", &BottleAdapter::_consumeStartClip)
        .Field("consumeClip", &BottleAdapter::_consumeClip)
        .Field("breakable", &BottleAdapter::_breakable)
        .Field("useSprite", &BottleAdapter::_useSprite)
        .Field("particleId", &BottleAdapter::_particleId)
        .Field("loop", &BottleAdapter::_loop)
        .Field("stopOnStopUse", &BottleAdapter::_stopOnStopUse);
}

void BottleAdapter::Inject(Container& services) {
    services.Fill(_playerAnimatorService, _particleService, _persistentUpdateService);
}

void BottleAdapter::Awake() {
    if (!_breakable) _breakable = GetComponent<Breakable>();
}

// Keeps the configured amount for later refills. Until this has run, the saved value is only the
// field's default of 5.
void BottleAdapter::Start() { _startingConsumptionTime = _consumptionTime; }

void BottleAdapter::OnEnable() {
    if (_breakable) {
        // A bottle that was emptied and comes back mended is full again, not empty in its first frame.
        if (!_canConsume) _consumptionTime = _startingConsumptionTime;
        // A bottle that could still be drunk keeps what was left: disabled with 2 of 5 seconds
        // remaining, it comes back with 2.
        _canConsume = true;
        ListenWhileEnabled(_breakable, &Breakable::OnBreak, &BottleAdapter::OnBreak);
        ListenWhileEnabled(_breakable, &Breakable::OnRepair, &BottleAdapter::OnRepair);
    }
    // OnDisable takes the update away but leaves the consuming flag set, so an interrupted drink
    // resumes here.
    if (_consuming && !_registered) Register();
}

void BottleAdapter::OnDisable() { Unregister(); }

void BottleAdapter::BeginUse() {
    if (!_canConsume) return;
    // A second press without a release would leave the first one's start pending.
    _consumptionStartTween.Kill();
    _playerAnimatorService->PlayItemUsingAnimation(_consumeStartClip, _consumeClip);
    if (_waitTillStartAnimationEnds && _consumeStartClip) {
        _consumptionStartTween = Tweens::DelayedCall(this, _consumeStartClip->length, [this] { StartConsuming(); });
        return;
    }
    StartConsuming();
}

void BottleAdapter::StartConsuming() {
    _consuming = true;
    // Does nothing if a repeated press finds the update already registered.
    Register();
    if (_particleId) _particleService->PlayParticle(_particleId, _loop);
}

void BottleAdapter::ConsumeStep(float deltaTime) {
    _consumptionTime -= deltaTime;
    if (_consumptionTime > 0) return;
    // Set before the event, so that listeners already see an empty bottle and a BeginUse from one
    // of them is refused. With 0.01 seconds left, a 0.02 second step brings the time to -0.01 and
    // ends up here.
    _canConsume = false;
    OnUsed();
    Finish();
}

// Can run more than once for a single drink, as when use is released after the bottle ran dry; the
// time left is not touched.
void BottleAdapter::Finish() {
    if (_stopOnStopUse && _particleId && _particleService) _particleService->StopParticle(_particleId);
    // A release during the start clip must cancel the delayed start, or drinking would begin with
    // nobody holding use.
    _consumptionStartTween.Kill();
    _consuming = false;
    Unregister();
    if (_playerAnimatorService) _playerAnimatorService->StopItemUsingAnimation();
}

void BottleAdapter::Register() {
    if (_registered) return;
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &BottleAdapter::ConsumeStep},
                                             _updateHandle, true);
    _registered = true;
}

void BottleAdapter::Unregister() {
    if (!_registered) return;
    if (_persistentUpdateService) _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
    _registered = false;
}

void BottleAdapter::OnBreak(Breakable&) {
    _canConsume = false;
    if (_consuming) Finish();
}

void BottleAdapter::OnRepair(Breakable&) {
    _canConsume = true;
    _consumptionTime = _startingConsumptionTime;
}

}  // namespace fernwick

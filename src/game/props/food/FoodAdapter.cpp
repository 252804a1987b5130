/*
 * Runs a bite as a timed routine: raise the hand, start the particles, wait, then eat the food and
 * end the pose. StopUse cancels the routine before it gets to Eat. No progress is kept, so the
 * next press begins again from the full time.
 */
#include "game/props/food/FoodAdapter.h"

#include "engine/animation/clips/AnimationClip.h"
#include "engine/ui/draw/Sprite.h"
#include "game/player/hands/PlayerAnimatorService.h"
#include "game/player/movement/PlayerParticleService.h"
#include "game/props/food/Food.h"

namespace fernwick {

void FoodAdapter::Describe(Schema<FoodAdapter>& schema) {
    schema.Field("consumptionTime", &FoodAdapter::_consumptionTime)
        .Field("waitTillStartAnimationEnds", &FoodAdapter::_waitTillStartAnimationEnds)
        .Field("consumeStartClip", &FoodAdapter::_consumeStartClip)
        .Field("consumeClip", &FoodAdapter::_consumeClip)
        .Field("useSprite", &FoodAdapter::_useSprite)
        .Field("particleId", &FoodAdapter::_particleId)
        .Field("loop", &FoodAdapter::_loop)
        .Field("stopOnStopUse", &FoodAdapter::_stopOnStopUse)
        .Field("food", &FoodAdapter::_food);
}

void FoodAdapter::Inject(Container& services) { services.Fill(_particleService, _playerAnimatorService); }

void FoodAdapter::Awake() {
    if (!_food) _food = GetComponent<Food>();
    // The routine calls the food without a test, so an item with none fails here rather than at
    // the end of a bite.
    if (!_food) throw std::runtime_error(fmt::format("{} eats no food", Owner().Path()));
}

void FoodAdapter::BeginUse() {
    _playerAnimatorService->PlayItemUsingAnimation(_consumeStartClip, _consumeClip);
    // A second press before the release starts the bite over, rather than running two.
    RestartRoutine(_consume, ConsumeRoutine());
}

void FoodAdapter::StopUse() {
    _consume.Stop();
    _consume = {};
    EndPose();
}

// Shared by a release and a finished bite. Particles are left running if stopOnStopUse is off.
void FoodAdapter::EndPose() {
    _playerAnimatorService->StopItemUsingAnimation();
    if (_stopOnStopUse && _particleId) _particleService->StopParticle(_particleId);
}

Routine FoodAdapter::ConsumeRoutine() {
    // The waits add up: a 0.4 second clip and 1 second of consumption eat the food after 1.4
    // seconds.
    if (_waitTillStartAnimationEnds && _consumeStartClip) co_await Seconds(_consumeStartClip->length);
    if (_particleId) _particleService->PlayParticle(_particleId, _loop);
    co_await Seconds(_consumptionTime);
    // Eat raises events and switches the food off, which may lead back to StopUse. With the handle
    // cleared first, such a call does not stop the routine from inside itself.
    _consume = {};
    _food->Eat();
    EndPose();
}

}  // namespace fernwick

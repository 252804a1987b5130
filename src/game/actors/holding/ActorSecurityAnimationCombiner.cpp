/*
 * Keeps a pipe in the guard's hand and loops a tapping gesture while the guard walks.
 * Initialisation fetches the hold module and starts the first attempt to take the pipe. A walk
 * starts one routine, which makes sure of the pipe again before it taps, and the end of the walk
 * stops it.
 */
#include "game/actors/holding/ActorSecurityAnimationCombiner.h"

#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/grab/pool/PickupPoolingItem.h"

namespace fernwick {

void ActorSecurityAnimationCombiner::Describe(Schema<ActorSecurityAnimationCombiner>& schema) {
    schema.Extends<ActorAnimationCombiner>()
        .Required("pipePoint", &ActorSecurityAnimationCombiner::pipePoint)
        .Required("pipeType", &ActorSecurityAnimationCombiner::pipeType);
}

void ActorSecurityAnimationCombiner::OnInitialized() {
    _pickupHoldModule = _actor->GetModule<PickupHoldModule>();
    StartRoutine(EnsurePipeHeld());
}

void ActorSecurityAnimationCombiner::OnStartWalk() {
    if (!_tappingCor) _tappingCor = StartRoutine(TappingAnimation());
}

void ActorSecurityAnimationCombiner::OnEndWalk() {
    if (!_tappingCor) return;
    _tappingCor.Stop();
    _tappingCor = {};
    // The stop can land in the middle of a tap, before the loop lowers the layer itself.
    _actorAnimatorModule->SetLayerWeight(GestureLayer, 0);
}

Routine ActorSecurityAnimationCombiner::EnsurePipeHeld() {
    for (;;) {
        Ref<PickupPoolingItem> item;
        // Succeeds at once when the point already holds this type, so a call from the tapping
        // routine takes no second pipe.
        if (_pickupHoldModule->HoldPickup(pipeType, *pipePoint, item, false)) {
            _pipePickup = item->GetPickup();
            co_return;
        }
        co_await Seconds(1);
    }
}

Routine ActorSecurityAnimationCombiner::TappingAnimation() {
    constexpr int32_t Tapping = ActorAnimatorFields::States::GUARD_TAPPING;
    co_await EnsurePipeHeld();
    for (;;) {
        co_await Seconds(RandomPause());
        _actorAnimatorModule->SetLayerWeight(GestureLayer, 1);
        _actorAnimatorModule->CrossFadeInFixedTime(Tapping, Crossfade, true, -1);
        co_await Seconds(_actorAnimatorModule->GetStateDuration(Tapping, Crossfade, GestureLayer));
        _actorAnimatorModule->SetLayerWeight(GestureLayer, 0);
        // Together with the pause that opens the loop, this puts two random pauses between taps.
        co_await Seconds(RandomPause());
    }
}

}  // namespace fernwick

#include "game/actors/animation/ActorWalkAnimationCombiner.h"

#include "engine/base/Random.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"

namespace fernwick {
namespace {

constexpr int32_t Stretch = int32_t(0xE0D14A07);

/// The gesture of one round, or 0 for none.
int32_t DrawGesture() {
    using States = ActorAnimatorFields::States;
    const int roll = Random::Range(0, 100);
    return roll < 25 ? Stretch : roll < 50 ? States::IDLE_LOOK_AROUND : roll < 75 ? States::IDLE_SCRATCH : 0;
}

}  // namespace

void ActorWalkAnimationCombiner::Describe(Schema<ActorWalkAnimationCombiner>& schema) {
    schema.Extends<ActorAnimationCombiner>();
}

// A walk that starts again before it has ended replaces the gestures, rather than adding a second round of them.
void ActorWalkAnimationCombiner::OnStartWalk() { RestartRoutine(_tappingCor, TappingAnimation()); }

void ActorWalkAnimationCombiner::OnEndWalk() {
    if (!_tappingCor) return;
    _tappingCor.Stop();
    _actorAnimatorModule->SetLayerWeight(GestureLayer, 0);
}

Routine ActorWalkAnimationCombiner::TappingAnimation() {
    for (;;) {
        co_await Seconds(RandomPause());
        _actorAnimatorModule->SetLayerWeight(GestureLayer, 1);
        if (const int32_t gesture = DrawGesture()) {
            _actorAnimatorModule->CrossFadeInFixedTime(gesture, Crossfade, false, -1);
            co_await Seconds(_actorAnimatorModule->GetStateDuration(gesture, Crossfade, -1));
        } else {
            co_await Seconds(0);
        }
        _actorAnimatorModule->SetLayerWeight(GestureLayer, 0);
        co_await Seconds(RandomPause());
    }
}

}  // namespace fernwick

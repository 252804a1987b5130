/*
 * Plays one named animator state in rounds, each of them a pause in STRAFE followed by the state
 * itself. The caller's ranges set the pause and the number of rounds, and one crossfade serves
 * both changes.
 */
#include "game/guests/activities/ActorKorralStateAnimation.h"

#include "engine/base/Hash.h"
#include "engine/base/Random.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"

namespace fernwick {

void ActorKorralStateAnimation::Describe(Schema<ActorKorralStateAnimation>& schema) {
    schema.Field("state", &ActorKorralStateAnimation::_state);
}

Routine ActorKorralStateAnimation::StepByStep(Ref<AnimatorModule> animatorModule, Vec2 idleDurationRange,
                                              Vec2 actionsPerPack, float crossfade) {
    if (!UseState(_state) || !animatorModule) co_return;
    const int32_t action = NameHash(_state);
    // Fractions are cut off before the draw: 1.9 to 4.9 becomes 1 to 4 and yields 1, 2 or 3. A
    // draw of 0 still gives one round.
    const int actions = std::max(1, Random::Range(int(actionsPerPack.x), int(actionsPerPack.y)));
    for (int played = 0; played < actions; ++played) {
        animatorModule->CrossFadeInFixedTime(ActorAnimatorFields::States::STRAFE, crossfade);
        co_await Seconds(Random::Range(idleDurationRange));
        // Played again from its start, even straight after itself.
        animatorModule->CrossFadeInFixedTime(action, crossfade, true);
        // Waits out the action, so that the next round's STRAFE does not cut it short.
        co_await Seconds(animatorModule->GetStateDuration(action, crossfade));
    }
}

}  // namespace fernwick

/*
 * Registers under fixed names the methods that animation clips call, each of which raises one
 * event for its listeners. The strings are the link to the clips, so a C++ method can be renamed
 * while its string must stay.
 */
#include "game/actors/animation/AnimatorEventListener.h"

namespace fernwick {

void AnimatorEventListener::Describe(Schema<AnimatorEventListener>& schema) {
    using Self = AnimatorEventListener;
    schema.Extends<ActorModule>()
        .Method("UpdatePuke", &Self::UpdatePuke)
        .Method("Smoke", &Self::Smoke)
        .Method("SmokePuff", &Self::SmokePuff)
        .Method("ThrowMoneyStart", &Self::ThrowMoneyStart)
        .Method("ThrowMoneyEnd", &Self::ThrowMoneyEnd)
        .Method("BilliardBallHit", &Self::BilliardBallHit)
        .Method("ThrowDartsDrotic", &Self::ThrowDartsDrotic)
        .Method("ThrowBowlingBall", &Self::ThrowBowlingBall);
}

}  // namespace fernwick

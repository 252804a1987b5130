/*
 * Plays the swell and return of a lane's mark as two scalings, one after the other.
 */
#include "game/minigames/drums/DrumFinishMark.h"

#include "engine/scene/Tweens.h"

namespace fernwick {

void DrumFinishMark::Describe(Schema<DrumFinishMark>& schema) { schema.NoSettings(); }

void DrumFinishMark::Bounce(float bounceScale, float riseDuration, float fallDuration) {
    // A strike during a bounce starts again from the resting size, so quick hits don't build up.
    _bounce.Kill();
    Owner().SetLocalScale(_baseScale);
    _bounce = Tweens::NewSequence(&Owner())
                  .Append(Tweens::Scale(Owner(), _baseScale * bounceScale, riseDuration).SetEase(Ease::OutQuad))
                  .Append(Tweens::Scale(Owner(), _baseScale, fallDuration).SetEase(Ease::OutBack));
}

}  // namespace fernwick

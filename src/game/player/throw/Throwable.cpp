/*
 * Holds the throw settings of one item and passes them to the ThrowService.
 */
#include "game/player/throw/Throwable.h"

#include "engine/animation/clips/AnimationClip.h"
#include "game/player/throw/ThrowService.h"

namespace fernwick {

void Throwable::Describe(Schema<Throwable>& schema) {
    schema.Field("throwClipOverride", &Throwable::_throwClipOverride)
        .Field("throwForce", &Throwable::_throwForce)
        .Field("throwDelay", &Throwable::_throwDelay);
}

void Throwable::Inject(Container& services) { services.Fill(_throwService); }

// The service is not told which item asked: what flies is whatever the hand holds when the delay
// ends.
void Throwable::Throw() { _throwService->TryThrow(_throwDelay, _throwForce, _throwClipOverride); }

}  // namespace fernwick

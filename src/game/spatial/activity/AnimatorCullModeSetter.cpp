/*
 * Waits a second after the start, then sets complete culling on the animator, which must be on the
 * object by then.
 */
#include "game/spatial/activity/AnimatorCullModeSetter.h"

#include "engine/animation/Animator.h"

namespace fernwick {

void AnimatorCullModeSetter::Describe(Schema<AnimatorCullModeSetter>& schema) { schema.NoSettings(); }

Routine AnimatorCullModeSetter::SetModeRoutine() {
    co_await Seconds(1);
    GetComponent<Animator>()->SetCullingMode(AnimatorCullingMode::CullCompletely);
}

}  // namespace fernwick

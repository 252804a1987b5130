/*
 * Queues a tween in `Awake`: three seconds of waiting, then three of scaling the object to the
 * configured size, six in all.
 */
#include "game/spatial/distance/AreaResizer.h"

#include "engine/scene/Tweens.h"

namespace fernwick {

void AreaResizer::Describe(Schema<AreaResizer>& schema) { schema.Required("finishScale", &AreaResizer::_finishScale); }

void AreaResizer::Awake() {
    constexpr float Wait = 3;
    constexpr float Duration = 3;
    Tweens::NewSequence(this).AppendInterval(Wait).Append(Tweens::Scale(Owner(), _finishScale, Duration));
}

}  // namespace fernwick

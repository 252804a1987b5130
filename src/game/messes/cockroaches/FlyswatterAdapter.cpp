/*
 * Turns an attack into a swing and, if the swing goes ahead, a strike from the hitter's object.
 */
#include "game/messes/cockroaches/FlyswatterAdapter.h"

#include "game/messes/cockroaches/FlyswatterHitter.h"

namespace fernwick {

void FlyswatterAdapter::Describe(Schema<FlyswatterAdapter>& schema) {
    schema.Extends<SwingAdapter>().Required("hitter", &FlyswatterAdapter::_hitter);
}

void FlyswatterAdapter::StartAttack() {
    if (!TrySwing()) return;
    // The callback keeps its own reference to the hitter, so it can test it when called.
    const Ref<FlyswatterHitter> hitter = _hitter;
    Strike(
        [hitter](Vec3 point) {
            if (hitter) hitter->PlayFX(point);
        },
        hitter->Owner());
}

}  // namespace fernwick

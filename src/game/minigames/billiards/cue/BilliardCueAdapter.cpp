/*
 * Turns the use button into a stroke: once TrySwing allows it, the parent cue, if found, is marked
 * pressed before Strike runs.
 */
#include "game/minigames/billiards/cue/BilliardCueAdapter.h"

#include "game/minigames/billiards/cue/BilliardCue.h"

namespace fernwick {

void BilliardCueAdapter::Describe(Schema<BilliardCueAdapter>& schema) { schema.Extends<SwingAdapter>(); }

void BilliardCueAdapter::Awake() { _cue = GetComponentInParent<BilliardCue>(); }

void BilliardCueAdapter::StartAttack() {
    if (!TrySwing()) return;
    if (_cue) _cue->OnPressed();
    Strike();
}

}  // namespace fernwick

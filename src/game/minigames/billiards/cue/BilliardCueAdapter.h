#pragma once

#include "game/player/adapters/SwingAdapter.h"

namespace fernwick {

class BilliardCue;

/// Strokes with the cue on the use button: a swing whose blow pushes what the crosshair is on, a ball most of all.
class BilliardCueAdapter final : public SwingAdapter, public IUsable {
public:
    static void Describe(Schema<BilliardCueAdapter>& schema);

    Asset<Sprite> UseSprite() const override { return AttackSprite(); }
    void BeginUse() override { StartAttack(); }
    void StopUse() override { EndAttack(); }
    void StartAttack() override;

private:
    void Awake() override;

    Ref<BilliardCue> _cue;
};

}  // namespace fernwick

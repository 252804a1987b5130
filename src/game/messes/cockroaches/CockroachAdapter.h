#pragma once

#include "game/player/adapters/PressFeedback.h"
#include "game/player/items/IItem.h"

namespace fernwick {

class Cockroach;
class PlayerAnimatorService;

/// Use on a cockroach in the hand squeezes it for as long as the button is held.
class CockroachAdapter final : public PressFeedback, public IUsable {
public:
    static void Describe(Schema<CockroachAdapter>& schema);

    Asset<Sprite> UseSprite() const override { return _useSprite; }
    void BeginUse() override;
    void StopUse() override;

private:
    void Inject(Container& services) override;
    void Awake() override;

    Ref<Cockroach> _cockroach;
    Asset<Sprite> _useSprite;
    Asset<AnimationClip> _startUseClip;
    Asset<AnimationClip> _usingClip;

    Ref<PlayerAnimatorService> _playerAnimatorService;
};

}  // namespace fernwick

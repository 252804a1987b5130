#pragma once

#include "game/player/adapters/PressFeedback.h"
#include "game/player/items/IItem.h"

namespace fernwick {

class PaintBrush;
class PlayerAnimatorService;

/// Puts the paint roller on the use button, with the rumble of its sleeve.
class PaintRollerAdapter final : public PressFeedback, public IUsable {
public:
    static void Describe(Schema<PaintRollerAdapter>& schema);

    Asset<Sprite> UseSprite() const override { return _useSprite; }
    void BeginUse() override;
    void StopUse() override;

private:
    void Inject(Container& services) override;

    Ref<PaintBrush> _paintBrush;
    Asset<Sprite> _useSprite;
    Asset<AnimationClip> _startUseClip;
    Asset<AnimationClip> _useClip;  ///< Loops until the release.

    Ref<PlayerAnimatorService> _playerAnimatorService;
};

}  // namespace fernwick

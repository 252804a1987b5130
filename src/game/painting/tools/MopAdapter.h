#pragma once

#include "game/player/items/IItem.h"

namespace fernwick {

class IToolUseEffects;
class MopPaintLogic;
class PlayerAnimatorService;
class TriggerPressAudio;

/// Puts the mop on the use button.
class MopAdapter final : public Component, public IUsable {
public:
    static void Describe(Schema<MopAdapter>& schema);

    Asset<Sprite> UseSprite() const override { return _useSprite; }
    void BeginUse() override;
    void StopUse() override;

private:
    void Inject(Container& services) override;

    Ref<MopPaintLogic> _paintBrush;
    Ref<TriggerPressAudio> _triggerPressAudio;
    Ref<IToolUseEffects> _dirtFxCreator;
    Asset<Sprite> _useSprite;
    Asset<AnimationClip> _startUseClip;
    Asset<AnimationClip> _useClip;  ///< Loops until the release.

    Ref<PlayerAnimatorService> _playerAnimatorService;
};

}  // namespace fernwick

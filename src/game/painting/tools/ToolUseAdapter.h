#pragma once

#include "engine/animation/clips/AnimationClip.h"
#include "engine/ui/draw/Sprite.h"
#include "game/player/adapters/PressFeedback.h"
#include "game/player/items/IItem.h"

namespace fernwick {

class PlayerAnimatorService;

/// What the adapters of the hand-held cleaning tools share: the button's icon, the hands' clips, and the press
/// feedback. Each names its looping clip itself.
class ToolUseAdapter : public PressFeedback, public IUsable {
public:
    static void Describe(Schema<ToolUseAdapter>& schema);

    Asset<Sprite> UseSprite() const override { return _useSprite; }

protected:
    void Inject(Container& services) override;
    void PlayUsingPose();
    void StopUsingPose();

    Asset<AnimationClip> _useClip;  ///< Loops until the release.

private:
    Asset<Sprite> _useSprite;
    Asset<AnimationClip> _startUseClip;

    Ref<PlayerAnimatorService> _playerAnimatorService;
};

}  // namespace fernwick

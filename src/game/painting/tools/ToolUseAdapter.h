#pragma once

#include "engine/animation/clips/AnimationClip.h"
#include "engine/ui/draw/Sprite.h"
#include "game/player/adapters/PressFeedback.h"
#include "game/player/items/IItem.h"

namespace fernwick {

class PlayerAnimatorService;

/// What the adapters of the hand-held cleaning tools share: the button's icon, the hands' clips, the press feedback,
/// and the order of a press: the tool is switched on and the feedback plays, in the order that the adapter asks for,
/// and then the hands take the using pose; a release undoes the three in the same order. Each adapter says how its
/// tool is switched, and names its looping clip.
class ToolUseAdapter : public PressFeedback, public IUsable {
public:
    static void Describe(Schema<ToolUseAdapter>& schema);

    Asset<Sprite> UseSprite() const final { return _useSprite; }
    void BeginUse() final;
    void StopUse() final;

protected:
    /// Which goes first on a press and on a release: the tool's switch, or the press feedback.
    enum class Order { SwitchFirst, FeedbackFirst };

    explicit ToolUseAdapter(Order order = Order::SwitchFirst) : _order(order) {}

    virtual void SwitchOn() = 0;
    virtual void SwitchOff() = 0;

    Asset<AnimationClip> _useClip;  ///< Loops until the release.

private:
    void Inject(Container& services) override;

    Order _order;
    Asset<Sprite> _useSprite;
    Asset<AnimationClip> _startUseClip;

    Ref<PlayerAnimatorService> _playerAnimatorService;
};

}  // namespace fernwick

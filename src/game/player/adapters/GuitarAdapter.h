#pragma once

#include "game/player/adapters/PressFeedback.h"
#include "game/player/items/IItem.h"

namespace fernwick {

class PlayerAnimatorService;

/// The guitar in the hand: use strums it for as long as it is held, and each strum that was begun and has ended
/// counts as one play of it.
class GuitarAdapter final : public PressFeedback, public IUsable {
public:
    static void Describe(Schema<GuitarAdapter>& schema);

    /// A strum has ended. The release that comes when the guitar leaves the hand unplayed raises nothing.
    Event<> OnUsed;

    Asset<Sprite> UseSprite() const override { return useSprite; }
    void BeginUse() override;
    void StopUse() override;

    bool IsStrumming() const { return _strumming; }

private:
    void Inject(Container& services) override;
    void OnDisable() override { StopUse(); }

    Asset<Sprite> useSprite;
    Asset<AnimationClip> startUseClip;
    Asset<AnimationClip> useClip;

    Ref<PlayerAnimatorService> _playerAnimatorService;
    bool _strumming = false;
};

}  // namespace fernwick

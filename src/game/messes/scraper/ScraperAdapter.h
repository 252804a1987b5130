#pragma once

#include "game/player/items/IItem.h"

namespace fernwick {

class ItemFinderService;
class PlayerAnimatorService;

/// The scraper in the hand: each press is one stroke, which knocks the whole patch that the player looks at off its
/// surface.
class ScraperAdapter final : public Component, public IUsable {
public:
    static void Describe(Schema<ScraperAdapter>& schema);

    Asset<Sprite> UseSprite() const override { return _useSprite; }
    void BeginUse() override;
    void StopUse() override {}

private:
    void Inject(Container& services) override;

    Asset<AnimationClip> _useClip;
    Asset<Sprite> _useSprite;

    Ref<PlayerAnimatorService> _playerAnimatorService;
    Ref<ItemFinderService> _itemFinderService;
};

}  // namespace fernwick

#pragma once

#include "engine/assets/Asset.h"
#include "game/player/adapters/PressFeedback.h"
#include "game/player/items/IItem.h"

namespace engine {
struct AnimationClip;
}

namespace fernwick {

class CigaPack;
class PlayerAnimatorService;

/// A press on a held pack opens it, and letting go takes a cigarette out in its place.
class CigaPackAdapter final : public PressFeedback, public IUsable {
public:
    static void Describe(Schema<CigaPackAdapter>& schema);

    Asset<Sprite> UseSprite() const override { return _useSprite; }
    void BeginUse() override;
    void StopUse() override;

private:
    void Inject(Container& services) override;
    void Awake() override;

    Ref<CigaPack> _cigaPack;
    Asset<AnimationClip> _startUseClip;
    Asset<AnimationClip> _usingClip;
    Asset<Sprite> _useSprite;

    Ref<PlayerAnimatorService> _playerAnimatorService;
};

}  // namespace fernwick

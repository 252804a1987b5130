#pragma once

#include "engine/assets/Asset.h"
#include "game/player/items/IItem.h"

namespace engine {
struct AnimationClip;
}

namespace fernwick {

class HookahTube;
class PlayerAnimatorService;

/// Smoking a held mouthpiece: use holds its trigger, and the hand brings it to the lips. A puff that ends, by the
/// release or by the mouthpiece leaving the lips, ends the use.
class HookahTubeAdapter final : public Component, public IUsable {
public:
    static void Describe(Schema<HookahTubeAdapter>& schema);

    Asset<Sprite> UseSprite() const override { return _useSprite; }
    void BeginUse() override;
    void StopUse() override;

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    Ref<HookahTube> _hookahTube;
    Asset<AnimationClip> _startUseClip;
    Asset<AnimationClip> _usingClip;
    Asset<Sprite> _useSprite;

    Ref<PlayerAnimatorService> _playerAnimatorService;
};

}  // namespace fernwick

#pragma once

#include "engine/assets/Asset.h"
#include "engine/scene/tweens/Tween.h"
#include "game/player/items/IItem.h"

namespace engine {
struct AnimationClip;
}

namespace fernwick {

class Cigarette;
class CigaretteSocket;
class PlayerAnimatorService;
class PlayerCamera;

/// Smoking a held cigarette: use lights it and, once the hand has brought it up, puts it between the lips until use
/// is let go or it has burnt down. A smoked one does nothing more.
class CigaretteAdapter final : public Component, public IUsable {
public:
    static void Describe(Schema<CigaretteAdapter>& schema);

    Asset<Sprite> UseSprite() const override { return _useSprite; }
    void BeginUse() override;
    void StopUse() override;

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnDisable() override;
    void OnSmoked(float) { StopUse(); }
    Ref<CigaretteSocket> Mouth() const;

    Ref<Cigarette> _cigarette;
    Asset<AnimationClip> _consumeStartClip;
    Asset<AnimationClip> _consumeClip;
    Asset<Sprite> _useSprite;

    Ref<PlayerAnimatorService> _playerAnimatorService;
    Ref<PlayerCamera> _playerCamera;
    Tween _moveToMouthDelay;
};

}  // namespace fernwick

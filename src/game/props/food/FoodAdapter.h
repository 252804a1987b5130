#pragma once

#include "engine/assets/Asset.h"
#include "game/player/items/IItem.h"

namespace engine {
struct AnimationClip;
}

namespace fernwick {

class Food;
class PlayerAnimatorService;
class PlayerParticleIdRecord;
class PlayerParticleService;

/// Eating what is held: once the hand has brought it up, a second more of use eats it. Let go before, nothing is eaten.
class FoodAdapter final : public Component, public IUsable {
public:
    static void Describe(Schema<FoodAdapter>& schema);

    Asset<Sprite> UseSprite() const override { return _useSprite; }
    void BeginUse() override;
    void StopUse() override;

private:
    void Inject(Container& services) override;
    void Awake() override;
    void EndPose();
    Routine ConsumeRoutine();

    float _consumptionTime = 1;  ///< Seconds of chewing after the hand's clip.
    bool _waitTillStartAnimationEnds = true;
    Asset<AnimationClip> _consumeStartClip;
    Asset<AnimationClip> _consumeClip;
    Asset<Sprite> _useSprite;
    Asset<PlayerParticleIdRecord> _particleId;
    bool _loop = false;
    bool _stopOnStopUse = true;
    Ref<Food> _food;

    Ref<PlayerParticleService> _particleService;
    Ref<PlayerAnimatorService> _playerAnimatorService;
    RoutineHandle _consume;
};

}  // namespace fernwick

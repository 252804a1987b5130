#pragma once

#include "engine/assets/Asset.h"
#include "engine/scene/tweens/Tween.h"
#include "game/core/update/UpdateHandle.h"
#include "game/player/items/IItem.h"

namespace engine {
struct AnimationClip;
}

namespace fernwick {

class Breakable;
class PersistentUpdateService;
class PlayerAnimatorService;
class PlayerParticleIdRecord;
class PlayerParticleService;

/// Drinking from what is held: each press drinks for as long as use is held, once the hand has raised it, and the
/// seconds add up across presses until it is empty. Broken, it cannot be drunk until it is mended, full again.
class BottleAdapter final : public Component, public IUsable {
public:
    static void Describe(Schema<BottleAdapter>& schema);

    /// Once, when it has been emptied.
    Event<> OnUsed;

    Asset<Sprite> UseSprite() const override { return _useSprite; }
    void BeginUse() override;
    void StopUse() override { Finish(); }

    float ConsumptionTime() const { return _consumptionTime; }
    bool CanConsume() const { return _canConsume; }
    bool IsConsuming() const { return _consuming; }

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void StartConsuming();
    void ConsumeStep(float deltaTime);
    void Finish();
    void Register();
    void Unregister();
    void OnBreak(Breakable&);
    void OnRepair(Breakable&);

    float _consumptionTime = 5;  ///< Seconds of drinking left; what a press leaves, the next one goes on with.
    bool _waitTillStartAnimationEnds = true;
    Asset<AnimationClip> _consumeStartClip;
    Asset<AnimationClip> _consumeClip;
    Ref<Breakable> _breakable;
    Asset<Sprite> _useSprite;
    Asset<PlayerParticleIdRecord> _particleId;
    bool _loop = false;
    bool _stopOnStopUse = true;

    Ref<PlayerAnimatorService> _playerAnimatorService;
    Ref<PlayerParticleService> _particleService;
    Ref<PersistentUpdateService> _persistentUpdateService;

    Tween _consumptionStartTween;
    bool _consuming = false;
    bool _canConsume = true;
    float _startingConsumptionTime = 5;
    bool _registered = false;
    UpdateHandle _updateHandle{this};
};

}  // namespace fernwick

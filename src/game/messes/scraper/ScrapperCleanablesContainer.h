#pragma once

#include "engine/scene/tweens/Tween.h"
#include "game/core/sound/Sound.h"
#include "game/core/update/UpdateHandle.h"
#include "game/grab/hints/IHintableTarget.h"
#include "game/messes/cycle/Mess.h"
#include "game/pooling/effects/IObjectPooler.h"

namespace engine {
class Collider;
class ParticleSystem;
}  // namespace engine

namespace fernwick {

class IAudioService;
class ObjectPooler;
class ParticlesPool;
class PersistentUpdateService;
class Pickup;
class ScrapperCleanable;

/// A patch of gum or chocolate stuck to a surface: a base and a few pieces. One scrape knocks every piece off at once
/// and the base shrinks away; it is done once the last piece is off.
class ScrapperCleanablesContainer final : public Mess, public IHintableTarget {
public:
    static void Describe(Schema<ScrapperCleanablesContainer>& schema);

    bool IsInDisconnectProcess() const { return _isInDisconnectProcess; }
    bool IsFullyDisconnected() const { return _isFullyDisconnected; }
    bool IsCleared() const override { return _isFullyDisconnected; }
    const std::vector<Ref<ScrapperCleanable>>& Parts() const { return _scrapperCleanables; }

    /// Knocks off every piece still stuck. Nothing happens to a patch that is off already.
    void DisconnectAll();
    /// Whole and stuck on again, pieces that the vacuum took included.
    void ResetState();

    SceneObject& Transform() const override { return Owner(); }
    Vec3 HintOffset() const override { return _hintOffset + _hintPointOffset; }
    IncomeType GetIncomeType() const override { return _incomeType; }

    Event<ScrapperCleanablesContainer&> OnPartDisconnected;
    Event<ScrapperCleanablesContainer&> OnFullyDisconnected;
    Event<> OnPatchReset;  ///< Whole and stuck on again.

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnInitialize() override {}
    void OnReset() override { ResetState(); }
    void OnDisconnectPart(ScrapperCleanable& part);
    void ReturnCollisionOfPart(ScrapperCleanable& part, bool ignore);
    void CountDownSoundDelay();
    void UpdateStep(float deltaTime);

    Ref<Pickup> _pickup;     ///< Its base as a body, kept out of the hand.
    Ref<SceneObject> _base;  ///< What shrinks away: the pickup's object, or a plain smear.
    Ref<ParticleSystem> _particleSystem;
    Asset<Sound> _connectSound;
    Vec3 _hintOffset{0, 0.3f, 0};
    IncomeType _incomeType = IncomeType::GumRemove;
    Ref<SceneObject> _hintPoint;
    float _soundDelay = 0.05f;  ///< Seconds between two of its sounds, so that a whole patch knocked off sounds once.
    ObjectPoolType _unconnectFxPoolType = ObjectPoolType::Default;  ///< Of the puff at each piece as it comes off.

    Ref<IAudioService> _audioManager;
    Ref<ObjectPooler> _objectPooler;
    Ref<ParticlesPool> _unconnectFxPool;
    Ref<PersistentUpdateService> _persistentUpdateService;
    std::vector<Ref<ScrapperCleanable>> _scrapperCleanables;
    std::vector<Ref<Collider>> _colliders;
    UpdateHandle _updateHandle{this};
    Tween _shrinkTween;
    Vec3 _baseScale{1};
    Vec3 _hintPointOffset{0};
    float _currentSoundDelay = 0;
    bool _isInDisconnectProcess = false;
    bool _isFullyDisconnected = false;
};

}  // namespace fernwick

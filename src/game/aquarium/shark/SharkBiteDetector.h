#pragma once

#include <functional>

#include "engine/scene/Layers.h"
#include "game/core/Game.h"
#include "game/core/sound/IAudioService.h"
#include "game/core/update/UpdateHandle.h"
#include "game/spatial/activity/IActivationHandler.h"

namespace engine {
class Collider;
class ParticleSystem;
class RigidBody;
}  // namespace engine

namespace fernwick {

class PersistentUpdateService;
class Shark;

/// Who may have a body that the shark's jaws found: the handlers are asked in the order they came, and the first that
/// answers true has the bite.
class BoneDetectedHandlers {
public:
    using Handler = std::function<bool(RigidBody& body, Collider& collider)>;

    void Add(const Object* owner, Handler handler) { _handlers.emplace_back(owner, std::move(handler)); }
    void Remove(const Object* owner) {
        std::erase_if(_handlers, [&](const auto& entry) { return entry.first == owner; });
    }
    /// Whether one of them took it. A handler may leave the chain while it is asked.
    bool Offer(RigidBody& body, Collider& collider) const;

private:
    std::vector<std::pair<const Object*, Handler>> _handlers;
};

/// Decides when the shark bites. A free shark that finds a body in the small sphere at its mouth opens its jaw for a
/// moment and then offers the body to its bite handlers in turn; the first that takes it does the biting. A shark
/// held by the player opens its jaw at what it finds and strains its head towards it, and offers the bite when it is
/// let go. After a bite, and after an offer that nobody took, it waits a while before it bites again.
class SharkBiteDetector final : public Component, public IActivationHandler {
public:
    static void Describe(Schema<SharkBiteDetector>& schema);

    Ref<SceneObject> DetectedCenter() const { return _detectCenter; }
    bool IsInBiteCooldown() const { return _currentBiteDelay > 0; }
    /// Whether it looks for bites each physics step: not while the shark sleeps.
    bool IsStepping() const { return _isUpdateRegistered; }
    float CurrentBiteDelay() const { return _currentBiteDelay; }
    bool WasPrimedBite() const { return _wasPrimedBite; }

    /// Offered each body that the jaws find.
    BoneDetectedHandlers OnActorBoneDetected;
    /// After a handler took a bite.
    Event<RigidBody&, Collider&> OnBiteAccepted;

    void PlayBiteFx();
    /// A bite is over: the wait before the next one begins.
    void UnBite();
    void SetBiteDelayCooldown(float delay) { _currentBiteDelay = std::max(_currentBiteDelay, delay); }
    bool AnyHandlerAcceptsBite(RigidBody& body, Collider& collider);

    void OnActivateObject() override;
    void OnDeactivateObject() override;
    void FixedStep(float deltaTime);

private:
    void Inject(Container& services) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnSharkGrabbed();
    void OnSharkUngrabbed();
    /// The first thing in the sphere that has a body of its own.
    Ref<Collider> FindCandidate();
    void SetJaw(float progress);
    void ClearPrimedBite();
    void RegisterStep();
    void RemoveStep();

    Ref<Shark> _shark;
    Ref<SceneObject> _detectCenter;
    LayerMask _actorsMask;
    float _detectRadius = 0.3f;
    float _biteDelay = 5;  ///< Seconds.
    Ref<RigidBody> _headRigidbody;
    float _biteAttractionForce = 5;
    Ref<ParticleSystem> _biteLoopFx;
    Ref<ParticleSystem> _biteFx;
    float _mouthOpenSpeed = 2;  ///< Of the jaw's way, a second.
    float _mouthCloseSpeed = 2;
    float _preBiteOpenDuration = 0.35f;
    Asset<Sound> _biteSound;

    Ref<IAudioService> _audioManager;
    Ref<PersistentUpdateService> _persistentUpdateService;
    float _currentBiteDelay = 0;
    UpdateHandle _updateHandle{this};
    bool _isUpdateRegistered = false;
    std::array<Ref<Collider>, 6> _detectColliders;
    bool _isGrabbed = false;
    bool _isPrimed = false;
    float _mouthOpenProgress = 0;
    Ref<SceneObject> _primedBoneTarget;
    bool _isPreBiting = false;
    float _preBiteTimer = 0;
    float _preBiteMouthProgress = 0;
    Ref<RigidBody> _preBiteTargetRb;
    bool _wasPrimedBite = false;
};

}  // namespace fernwick

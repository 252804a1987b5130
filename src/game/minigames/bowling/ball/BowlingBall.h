#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/physics/Collision.h"
#include "engine/scene/Layers.h"
#include "engine/scene/tweens/Tween.h"
#include "game/core/sound/IPlayingSound.h"
#include "game/core/sound/Sound.h"
#include "game/core/update/UpdateHandle.h"
#include "game/spatial/activity/IActivationHandler.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

namespace fernwick {

class BowlingLogic;
class GripBase;
class IAudioService;
class PersistentUpdateService;
class Pickup;
enum class HandType;

/// A bowling ball: a heavy pickup that hugs the lane, rumbles as it rolls and shoves what it meets. Let go fast enough,
/// or launched hard by the bowling game, it goes turbo: a trail and a roar, guests in its way bowled over, and the
/// first pin it meets blows the rack apart. The lane's ball return hides, shows and resets it.
class BowlingBall final : public Component, public IActivationHandler, public ICollisionListener {
public:
    static void Describe(Schema<BowlingBall>& schema);

    /// Every ball that is enabled in the scene, so that the ball return can look at the balls without searching the
    /// whole scene in every frame that it waits.
    static std::span<const Ref<BowlingBall>> Enabled();

    bool IsHidded() const { return isHidded; }
    bool IsTurbo() const { return isTurboState; }
    Ref<RigidBody> Rigidbody() const { return _rigidbody; }
    Ref<Pickup> GetPickup() const { return _pickup; }

    void Show(bool immediate);
    void Hide(bool immediate);
    /// Out of turbo, and silent.
    void ResetState();
    void DeactivateTurboFx();
    void TryStopTurboSound();
    void TryStopRotateSound();
    void ActivateTurbo();
    /// A push along its forward axis.
    void AddForce(float force);

    void OnActivateObject() override;
    void OnDeactivateObject() override;

    bool IsInResetProgress = false;  ///< On its way back along the ball return.
    bool IsPlayerLastGrab = false;   ///< The player took it last; a guest who takes it clears this.

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnCollisionEnter(const Collision& collision) override;

    void HandleGrabbed(GripBase& grip, HandType hand);
    void HandleUngrabbed(GripBase& grip);
    void UpdateStep(float deltaTime);
    void UpdateRollSound();
    void UpdateTurbo();
    void TurboHit(const Collision& collision);
    void ExplosiveForce(float impulse);
    void ScaleTo(float scale, bool immediate);

    float touchForce = 0;  ///< Push on what it hits, per newton second of the contact.
    bool useExplosiveForce = true;
    LayerMask explosiveLayerMask;
    float explosiveForceRadius = 1;      ///< Metres of the blast, per newton second of the contact.
    float explosiveForce = 1;            ///< Force of the blast, per newton second of the contact.
    float turboFxActivateThreshold = 1;  ///< Metres a second at release that send it off in turbo.
    Ref<ParticleSystem> turboFx;
    Ref<ParticleSystem> turboHitFx;
    float deactivateTurboVelocity = 1;  ///< Metres a second below which turbo ends.
    Ref<ParticleSystem> trailFx;
    float groundCheckDistance = 1;  ///< Metres of the ray down to the lane.
    LayerMask groundCheckLayer;
    float constantBotForce = 10;  ///< Newtons down, beyond its weight, per second of frame.
    Asset<Sound> turboSound;
    Asset<Sound> rotateSound;
    Asset<Sound> turboHitSound;
    float turboKnockbackForce = 15;  ///< Newton seconds on a guest's ragdoll when turbo meets one.
    float turboKnockbackRadius = 1.5f;

    Ref<IAudioService> _audioManager;
    Ref<PersistentUpdateService> _persistentUpdateService;
    Ref<BowlingLogic> _bowlingLogic;

    float trailFxOffset = 0;
    Ref<SceneObject> trailFxTransform;
    Ref<SceneObject> turboFxTransform;
    Ref<RigidBody> _rigidbody;
    Ref<Pickup> _pickup;
    std::array<Ref<Collider>, 10> overlapColliders;
    bool isTurboState = false;
    bool isHidded = false;
    bool isGrounded = false;
    PlayingSound _turboAudioSource;
    bool _isPlayingTurboSound = false;
    bool _isActivated = true;
    PlayingSound _rotateAudioSource;
    bool _isPlayingRotateSound = false;
    UpdateHandle _updateHandle{this};
    bool _isUpdateRegistered = false;
    Tween _scaleTweener;
};

}  // namespace fernwick

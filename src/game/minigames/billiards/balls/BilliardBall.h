#pragma once

#include "engine/physics/Collision.h"
#include "engine/scene/Layers.h"
#include "engine/scene/tweens/Tween.h"
#include "game/core/sound/IPlayingSound.h"
#include "game/core/sound/Sound.h"
#include "game/core/update/UpdateHandle.h"
#include "game/player/melee/IHitImpulseReceiver.h"
#include "game/spatial/activity/IActivationHandler.h"
#include "game/spatial/sound/IBilliardItem.h"

namespace fernwick {

class DistanceCheckAgent;
class DistanceCheckArea;
class IAudioService;
class PersistentUpdateService;
class Pickup;

/// A ball of the billiard table: a pickup that knows its place in the rack, whether it lies on the cloth and whether
/// it has been pocketed. It rolls with a sound, never hops off the cloth, and pops back to the rack when reset.
class BilliardBall final : public Component,
                           public IActivationHandler,
                           public IHitImpulseReceiver,
                           public IBilliardItem,
                           public ICollisionListener {
public:
    static void Describe(Schema<BilliardBall>& schema);

    /// A contact with another ball began: this ball, the other and the contact.
    Event<BilliardBall&, BilliardBall&, const Collision&> OnBallCollision;
    Event<bool> OnPlayAreaStateChanged;
    /// The player's blow landed on it.
    Event<> OnStruck;

    Ref<RigidBody> Rigidbody() const { return _rigidbody; }
    Ref<Pickup> GetPickup() const { return _pickup; }
    bool IsScored() const { return _isScored; }
    void ChangeScoredState(bool scored) { _isScored = scored; }
    bool IsPlayBall() const { return _isPlayBall; }
    bool IsInPlayArea() const { return _isInPlayArea; }
    /// Lower than its rack by more than the fall threshold.
    bool HasFallenOffTable() const;
    /// On the cloth, in nobody's hand and not pocketed: a guest may play it.
    bool IsUseableForActor() const;
    Vec3 StartPosition() const { return _startPos; }

    /// Back to its place in the rack, at once or with a short pop during which it is kinematic.
    void ResetState(bool immediate);
    /// Whether the rail may take this ball's bounce in this physics step: one that is no more head-on than the
    /// one that has it already may not.
    bool TryClaimRailBounce(float approachDot);
    void Rot(float value);
    void RotR(float value);
    /// The fastest of the last few velocities of its body.
    Vec3 GetFastestVelocity() const;
    bool IsPopping() const { return _scaleTweener.IsActive(); }
    /// Ends a reset's pop at once, the ball whole and dynamic again.
    void FinishPop();

    void OnActivateObject() override;
    void OnDeactivateObject() override;
    void ReceiveHitImpulse(Vec3 impulse, Vec3 point) override;

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnCollisionEnter(const Collision& collision) override;

    void OnAgentInArea(DistanceCheckArea& area);
    void OnAgentLeaveArea(DistanceCheckArea& area);
    void FixedStep(float deltaTime);
    void UpdateStep(float deltaTime);
    void UpdateRollSound();
    void EndPop();

    // Settings
    bool _isPlayBall = false;
    float _restVelocityThreshold = 0.08f;        ///< Metres a second below which the cue ball is put to rest.
    float _restAngularVelocityThreshold = 0.5f;  ///< Radians a second.
    int _velocityHistoryCount = 4;
    Asset<Sound> _rotateSound;
    float _groundCheckDistance = 1;
    LayerMask _groundCheckLayer;
    float _fallThreshold = 0.05f;  ///< Metres below the rack height at which it has fallen off the table.
    Ref<DistanceCheckArea> _billiardPlayArea;

    Ref<IAudioService> _audioManager;
    Ref<PersistentUpdateService> _persistentUpdateService;

    Ref<RigidBody> _rigidbody;
    Ref<Pickup> _pickup;
    Ref<DistanceCheckAgent> _distanceCheckAgent;
    Vec3 _startPos;
    Quat _startRot;
    Vec3 _startScale{1};
    bool _isInPlayArea = false;
    bool _isScored = false;
    std::vector<Vec3> _velocityHistory;
    int _velocityHistoryStep = 0;
    PlayingSound _rotateAudioSource;
    bool _isGrounded = false;
    UpdateHandle _updateHandle{this};
    bool _isUpdateRegistered = false;
    bool _isObjectActive = false;
    Tween _scaleTweener;
    bool _railBounceClaimedThisStep = false;
    float _railBounceApproachDot = 0;
};

}  // namespace fernwick

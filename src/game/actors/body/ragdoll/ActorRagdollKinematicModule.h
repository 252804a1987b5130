#pragma once

#include "game/actors/framework/ActorModule.h"
#include "game/core/update/UpdateHandle.h"

namespace fernwick {

class ActorKnockoutState;
class BodyReferencesModule;
class GripBase;
class PersistentUpdateService;
class RagdollHitReciever;
class RagdollModule;
class StateMachineModule;
enum class HandType;
struct HitParam;

/// Freezes a knocked-out guest where it lies once the body has come to rest, by making every bone kinematic, so
/// that it costs nothing and stays put. A grab, a hit or a request thaws it at once.
class ActorRagdollKinematicModule final : public ActorModule {
public:
    static void Describe(Schema<ActorRagdollKinematicModule>& schema);

    void InitializeModule() override;
    void DisableFreezing();
    void EnableFreezing();
    void ApplyExternalImpulse(Vec3 impulse, Vec3 point);
    void Unfreeze();
    void EnableFreezeCheck();
    void DisableFreezeCheck();
    bool AnyPickupGrabbed() const;
    bool IsFrozen() const { return _isFrozen; }

private:
    void Inject(Container& services) override;
    void OnDestroy() override;
    Routine DelayedInitialization();
    void OnKnockoutStarted();
    void OnKnockoutEnded();
    void Subscribe(bool subscribe);
    void Check(float delta);
    void SetBodiesKinematic(bool kinematic) const;
    void Thaw();
    void HandlePickupGrabbed(GripBase& grip, HandType hand);
    void HandlePickupUngrabbed(GripBase& grip);
    void HandleHit(const HitParam& hitParam);
    void RestartSettling();

    float _linearVelocityThreshold = 0.1f;   ///< Metres a second at or above which a bone keeps the body awake.
    float _angularVelocityThreshold = 0.5f;  ///< Radians a second, the same for turning.
    float _settleDelay = 0.5f;               ///< Seconds of quiet needed after the last disturbance.

    Ref<RagdollModule> _ragdollModule;
    Ref<BodyReferencesModule> _bodyReferences;
    Ref<StateMachineModule> _stateMachine;
    Ref<PersistentUpdateService> _persistentUpdateService;
    UpdateHandle _updateHandle{this};
    Ref<ActorKnockoutState> _actorKnockoutState;
    std::vector<Ref<RagdollHitReciever>> _ragdollHitRecievers;  ///< Of the head and the body.

    bool _isFrozen = false;
    bool _isRegistered = false;
    bool _isFreezingEnabled = true;
    bool _isAnyGrabbed = false;
    bool _subscribed = false;
    float _settleEndTime = 0;  ///< Game time.
    RoutineHandle _initialization;
};

}  // namespace fernwick

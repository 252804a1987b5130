#pragma once

#include "game/guests/idle/IdleStateBase.h"

namespace engine {
class ArticulationBody;
class ConfigurableJoint;
class RigidBody;
}  // namespace engine

namespace fernwick {

class ActorWorldPoints;
class AnimatorModule;
class BodyReferencesModule;
class DJDesk;
class DynamicActivationZoneLogic;
class HeadIKModule;
class LocomotionAnimatorModule;
class MicrophoneLogic;
class MouthAnimator;
class Pickup;

/// The club's singer: goes to the microphone, takes it in her hand on a spring that tightens over half a second, and
/// sings along with the desk's song. While she sings the desk's voice is heard and her jaw follows it; she dances
/// while it sounds and falls back to an idle move half a second into a pause. When the song ends she takes a plain
/// stance, and a second later goes on to her next activity. Nobody else can take the microphone while she has it.
class ActorSingerIdleState final : public IdleStateBase {
public:
    static void Describe(Schema<ActorSingerIdleState>& schema);

    ActorStates StateID() const override { return ActorStates::IdleSinger; }
    bool UseStepByStep() const override { return true; }

    bool IsDancing() const { return _isDancing; }
    bool IsHoldingMicrophone() const { return _jointAttached; }

    void OnUpdateVoice(float voiceValue);
    void OnClipCompleted();

private:
    void Inject(Container& services) override;
    void OnInitializeState() override;
    void OnStartState() override;
    Routine StepByStep() override;
    void OnUpdateState(float deltaTime) override;
    void OnEndState() override;
    /// Strafes off the spot at the song's end, waits, and hands her to her next activity.
    Routine FinishPerformanceRoutine();

    void PlayRandomIdle();
    void TickMicrophoneJoint(float deltaTime);
    void CreateMicrophoneJoint();
    void ApplyJointSpring(float spring);
    void DestroyMicrophoneJoint();

    Ref<LocomotionAnimatorModule> _locomotionAnimator;
    Ref<AnimatorModule> _animatorModule;
    Ref<HeadIKModule> _headIKModule;
    Ref<BodyReferencesModule> _bodyReferences;
    Ref<ActorWorldPoints> _worldPoints;
    Ref<DJDesk> _djDesk;
    Ref<MicrophoneLogic> _microphoneLogic;
    Ref<MouthAnimator> _mouthAnimator;
    Ref<DynamicActivationZoneLogic> _activationZones;

    float _jointSpringTarget = 300;
    float _jointSpringRampDuration = 0.5f;
    float _jointAttachDelay = 0.15f;
    LayerMask _defaultExludeMicrophoneMask;
    LayerMask _activeStateExludeMicrophoneMask;
    std::vector<std::string> _idleStates;
    float _rotationCorrectionThreshold = 15;  ///< Degrees off the spot's facing that she turns to mend first.
    std::vector<std::string> _danceStates;
    float _finishStrafeCrossfade = 0.5f;
    float _finishWaitDuration = 1;

    Ref<Pickup> _microphonePickup;
    Ref<engine::ArticulationBody> _microphoneArticulationBody;
    bool _isDancing = false;
    bool _isFinishing = false;
    bool isOnSpot = false;
    float _stopDancingTimer = 0;
    RoutineHandle _finishRoutine;
    Ref<SceneObject> _jointHolder;
    Ref<engine::RigidBody> _jointHolderBody;
    Ref<engine::ConfigurableJoint> _microphoneJoint;
    float _jointRampElapsed = 0;
    float _jointAttachWaitRemaining = 0;
    bool _jointAttachPending = false;
    bool _jointAttached = false;
};

}  // namespace fernwick

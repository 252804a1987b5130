/*
 * Runs the singer's turn at the microphone as parallel strands that share isOnSpot, _isDancing and
 * _isFinishing. StepByStep claims the spot, brings her there and sets isOnSpot; voice levels from
 * the desk then start a dance, while OnUpdateState ends it and ticks the spring that ties the
 * microphone to her hand. The completed clip sets _isFinishing, which bars further walks and dance
 * changes, and starts the routine that leads to her next activity. OnStartState and OnEndState
 * must stay mirrored: handlers, voice volume, grabbing, layers and jaw set in one are put back in
 * the other.
 */
#include "game/guests/staff/ActorSingerIdleState.h"

#include "engine/base/Random.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/RigidBody.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/actors/voice/MouthAnimator.h"
#include "game/club/dj/DJDesk.h"
#include "game/club/microphone/MicrophoneLogic.h"
#include "game/grab/pickups/Pickup.h"
#include "game/guests/going/GoingStates.h"
#include "game/guests/idle/IdleLook.h"
#include "game/guests/points/ActorWorldPoints.h"
#include "game/guests/staff/BandRoutines.h"
#include "game/spatial/activity/DynamicActivationZoneLogic.h"

namespace fernwick {
namespace {

using States = ActorAnimatorFields::States;
using Self = ActorSingerIdleState;

constexpr float MoveCrossfade = 0.5f;
constexpr float StopDancingAfter = 0.5f;  ///< Seconds of a silent voice before she goes back to an idle move.
constexpr float SpotTolerance = 0.1f;     ///< Metres off her spot, across the floor, before she walks back to it.
constexpr float TryAgainAfter = 5;        ///< Seconds she stands where she was hemmed in before she tries again.
// The damper grows with the spring, so their ratio holds through the ramp: a spring of 300 gets a
// damper of 6, one of 150 gets 3.
constexpr float SpringDamping = 0.02f;    ///< Of the spring, for the damper.

// Height is left out, so a difference in level alone never sends her walking: from (0, 0, 0) to
// (0.3, 2, 0.4) is 0.5.
float FlatDistance(Vec3 a, Vec3 b) { return Length(Vec2(a.x - b.x, a.z - b.z)); }

}  // namespace

void ActorSingerIdleState::Describe(Schema<ActorSingerIdleState>& schema) {
    schema.Extends<IdleStateBase>()
        .Field("jointSpringTarget", &Self::_jointSpringTarget)
        .Field("jointSpringRampDuration", &Self::_jointSpringRampDuration)
        .Field("jointAttachDelay", &Self::_jointAttachDelay)
        .Field("defaultExludeMicrophoneMask", &Self::_defaultExludeMicrophoneMask)
        .Field("activeStateExludeMicrophoneMask", &Self::_activeStateExludeMicrophoneMask)
        .Field("idleStates", &Self::_idleStates)
        .Field("rotationCorrectionThreshold", &Self::_rotationCorrectionThreshold)
        .Field("danceStates", &Self::_danceStates)
        .Field("finishStrafeCrossfade", &Self::_finishStrafeCrossfade)
        .Field("finishWaitDuration", &Self::_finishWaitDuration);
}

void ActorSingerIdleState::Inject(Container& services) {
    IdleStateBase::Inject(services);
    services.Fill(_locomotionAnimator, _animatorModule, _bodyReferences, _worldPoints, _djDesk, _microphoneLogic,
                  _activationZones);
    _headIKModule = services.TryResolve<HeadIKModule>();
    // Null when the actor has none, so it is tested before it is used.
    _mouthAnimator = services.TryResolve<MouthAnimator>();
}

void ActorSingerIdleState::OnInitializeState() {
    IdleStateBase::OnInitializeState();
    MoveTargetPointToBody();
    SceneObject& microphone = _microphoneLogic->MicrophoneItem();
    // Both are looked for from the microphone item upwards, and either may be missing; the code
    // that uses them tests for that.
    _microphonePickup = microphone.GetComponentInParent<Pickup>();
    _microphoneArticulationBody = microphone.GetComponentInParent<ArticulationBody>();
}

void ActorSingerIdleState::OnStartState() {
    IdleStateBase::OnStartState();
    SetLookWeights(_headIKModule.Get(), 0, 0.2f);
    _djDesk->OnUpdateAudioVoice.Add(this, &Self::OnUpdateVoice);
    _djDesk->OnClipCompleted.Add(this, &Self::OnClipCompleted);
    _djDesk->SetActorVoiceVolume(1);
    if (_microphonePickup) _microphonePickup->SetIsGrabbable(false);
    _isDancing = false;
    _isFinishing = false;
    // Holds back both the dancing and the joint until StepByStep has found her within tolerance of
    // the spot. A value left from an earlier turn would attach the microphone while she is still
    // on her way.
    isOnSpot = false;
    _stopDancingTimer = 0;
    _jointRampElapsed = 0;
    _jointAttachWaitRemaining = 0;
    _jointAttachPending = false;
    _jointAttached = false;
    if (_microphoneArticulationBody) _microphoneArticulationBody->SetExcludeLayers(_activeStateExludeMicrophoneMask);
    if (_mouthAnimator) {
        // The callbacks capture the desk and the mouth rather than this state. The mouth's pointer
        // serves only as the key its handler is added under, so RemoveAll drops the jaw's handler
        // and leaves the state's own OnUpdateVoice in place.
        const Ref<DJDesk> desk = _djDesk;
        MouthAnimator* mouth = _mouthAnimator.Get();
        _mouthAnimator->Activate(
            [desk, mouth](const MouthAnimator::VoiceHandler& handler) {
                if (desk) desk->OnUpdateAudioVoice.Add(mouth, handler);
            },
            [desk, mouth](const MouthAnimator::VoiceHandler&) {
                if (desk) desk->OnUpdateAudioVoice.RemoveAll(mouth);
            });
    }
}

void ActorSingerIdleState::PlayRandomIdle() {
    // With no idle moves configured, whatever animation is running goes on.
    if (_idleStates.empty()) return;
    _animatorModule->CrossFadeInFixedTime(engine::NameHash(Random::Pick(_idleStates)), MoveCrossfade, true);
}

Routine ActorSingerIdleState::StepByStep() {
    Actor& actor = *_actor;
    const Ref<SceneObject> found = _worldPoints->GetPointByType(&actor, WorldPointType::MicrophoneSpot);
    // Finding a point is not yet having it: TakePoint can still come back empty, and both failures
    // end in the same early exit. A point that was taken is given back in OnEndState.
    const Ref<SceneObject> spot = found ? _worldPoints->TakePoint(actor, found) : nullptr;
    if (!spot) {
        // Somebody else has the microphone: she sings another time.
        StateMachine()->NextActicityState();
        co_return;
    }
    const Vec3 forward = spot->Forward();
    // A forward shorter than 0.01 has no usable direction to measure an angle against. With the
    // default threshold of 15, she turns when 20 degrees off and stays as she is when 10 off.
    if (LengthSquared(forward) > 0.0001f &&
        std::abs(SignedAngle(_animatorModule->Root().Forward(), forward, Vector::Up)) > _rotationCorrectionThreshold) {
        co_await _locomotionAnimator->TurnToDirection(forward, false, spot.Get(), 0.1f);
    }
    PlayRandomIdle();
    while (true) {
        // The closing strafe may carry her off the spot; without the _isFinishing test this loop
        // would walk her straight back and play an idle move over it.
        if (!_isFinishing && FlatDistance(_animatorModule->Owner().Position(), spot->Position()) > SpotTolerance) {
            _isDancing = false;
            _locomotionAnimator->SetForceRotateToTarget(false);
            bool gaveUp = false;
            co_await WalkOrGiveUp(_locomotionAnimator,
                                  _locomotionAnimator->MoveTo(*spot, LocomotionType::Default, PathfindingType::OnStart,
                                                              true, false, -1, true),
                                  &gaveUp);
            _locomotionAnimator->SetForceRotateToTarget(true);
            PlayRandomIdle();
            if (gaveUp) {
                // Hemmed in away from the microphone, she stands where she is for a while rather than walk on the
                // spot, and does not sing from there; then she tries again, and gets back once the way is clear.
                isOnSpot = false;
                co_await Seconds(TryAgainAfter);
            }
            // The distance is measured afresh after each walk, so isOnSpot is set by where she
            // really stands and not by the walk having ended.
            continue;
        }
        isOnSpot = true;
        // The loop has no exit of its own; the end of the song reaches her through OnClipCompleted
        // instead.
        co_await NextFrame();
    }
}

void ActorSingerIdleState::OnUpdateVoice(float voiceValue) {
    // Silence does not stop the dance here. It merely leaves the timer unrefreshed, and
    // OnUpdateState counts that down.
    if (voiceValue <= 0 || _isFinishing || !isOnSpot) return;
    if (!_isDancing && !_danceStates.empty()) {
        _isDancing = true;
        _animatorModule->CrossFadeInFixedTime(engine::NameHash(Random::Pick(_danceStates)), MoveCrossfade, true);
    }
    // Refilled by each sounding sample, so short gaps between words do not break the dance. With
    // updates of 0.2 seconds and no more voice it runs 0.3, 0.1, -0.1, and the third update
    // returns her to an idle move.
    _stopDancingTimer = StopDancingAfter;
}

void ActorSingerIdleState::OnUpdateState(float deltaTime) {
    // Comes before the early return because the spring has to tighten whether or not she is
    // dancing, and also during the finish.
    TickMicrophoneJoint(deltaTime);
    if (!_isDancing || _isFinishing) return;
    _stopDancingTimer -= deltaTime;
    if (_stopDancingTimer > 0) return;
    _isDancing = false;
    PlayRandomIdle();
}

void ActorSingerIdleState::TickMicrophoneJoint(float deltaTime) {
    if (_jointAttached) {
        if (!_microphoneJoint) return;
        // Without a ramp the full spring is applied at once, which also keeps the division below
        // from dividing by zero.
        if (_jointSpringRampDuration <= 0) return ApplyJointSpring(_jointSpringTarget);
        if (_jointRampElapsed >= _jointSpringRampDuration) return;
        // Capped at the duration so the last step lands exactly on the target. With 300 over 0.5
        // seconds, the spring is 150 after 0.25 seconds; once full, it is no longer touched.
        _jointRampElapsed = Min(_jointRampElapsed + deltaTime, _jointSpringRampDuration);
        return ApplyJointSpring(_jointSpringTarget * Clamp01(_jointRampElapsed / _jointSpringRampDuration));
    }
    if (_jointAttachPending) {
        _jointAttachWaitRemaining -= deltaTime;
        if (_jointAttachWaitRemaining > 0) return;
    } else {
        // Her place matters only for starting the countdown. Once it runs, or the joint exists,
        // stepping off the spot does not undo it.
        if (!isOnSpot) return;
        _jointAttachPending = true;
        _jointRampElapsed = 0;
        // This update already counts towards the delay. At 0.15 seconds and updates of 0.02, 0.13
        // is left after the first and the joint is made on the eighth. A negative delay counts as
        // zero.
        _jointAttachWaitRemaining = Max(_jointAttachDelay, 0.f) - deltaTime;
        if (_jointAttachWaitRemaining > 0) return;
    }
    CreateMicrophoneJoint();
    _jointAttachPending = false;
    _jointAttached = true;
    _jointRampElapsed = 0;
    // Starts slack, so the microphone is not yanked towards the hand on the update that attaches
    // it.
    ApplyJointSpring(0);
}

// The holder is a kinematic body in her hand. The joint is made while the holder lies where the microphone's head
// is, so that it holds the microphone as it is; put back into the hand, its drives pull the head there.
void ActorSingerIdleState::CreateMicrophoneJoint() {
    const Ref<SceneObject> holdPoint = _bodyReferences->MicrophonePoint();
    if (!holdPoint || !_microphoneArticulationBody) return;
    SceneObject& microphone = _microphoneLogic->MicrophoneItem();
    _activationZones->ActivateZoneIn(_microphoneLogic->Owner().Position(), 1, 0.3f);

    SceneObject& holder = SceneObject::Create("SingerMicrophoneJointHolder", holdPoint.Get());
    holder.SetLocalPose({});
    _jointHolder = holder;
    holder.SetWorldPose(microphone.WorldPose());
    _jointHolderBody = holder.AddComponent<RigidBody>([](RigidBody& body) {
        body.SetKinematic(true);
        body.SetUseGravity(false);
        body.SetInterpolate(false);
    });
    ArticulationBody& target = *_microphoneArticulationBody;
    // The connected anchor is given in the space of the articulation body, so the head's world
    // position is converted first.
    const Vec3 head = target.Owner().InverseTransformPoint(microphone.Position());
    _microphoneJoint = holder.AddComponent<ConfigurableJoint>([&](ConfigurableJoint& joint) {
        joint.SetAnchor(Vec3());
        joint.SetConnectedAnchor(head);
        joint.Connect(&target);
        // With all motion free the joint sets no hard limits; the drives from ApplyJointSpring do
        // all the pulling.
        joint.SetMotion(JointMotion::Free);
        joint.SetAngularMotion(JointMotion::Free);
        joint.SetRotationDriveMode(RotationDriveMode::Slerp);
    });
    holder.SetLocalPose({});
}

void ActorSingerIdleState::ApplyJointSpring(float spring) {
    if (!_microphoneJoint) return;
    const JointDrive drive{.spring = spring, .damper = SpringDamping * spring, .maxForce = Infinity};
    _microphoneJoint->SetLinearDrive(drive);
    _microphoneJoint->SetSlerpDrive(drive);
}

void ActorSingerIdleState::DestroyMicrophoneJoint() {
    // The joint goes first, then the body it sits on, then the object carrying both. Each is
    // tested, so this also works when she leaves before anything was attached.
    if (_microphoneJoint) _microphoneJoint->Destroy();
    if (_jointHolderBody) _jointHolderBody->Destroy();
    if (_jointHolder) _jointHolder->Destroy();
    _microphoneJoint = nullptr;
    _jointHolderBody = nullptr;
    _jointHolder = nullptr;
    _jointAttachPending = false;
    _jointAttached = false;
    _jointRampElapsed = 0;
    _jointAttachWaitRemaining = 0;
}

void ActorSingerIdleState::OnClipCompleted() {
    // A second completion must not start a second routine, which would ask for the next activity
    // twice.
    if (_isFinishing) return;
    _isDancing = false;
    _isFinishing = true;
    _finishRoutine = StartRoutine(FinishPerformanceRoutine());
}

Routine ActorSingerIdleState::FinishPerformanceRoutine() {
    return StepAwayAfterTheSong(*_animatorModule, *StateMachine(), _finishStrafeCrossfade, _finishWaitDuration);
}

// The head's look weights stay as she sang with.
void ActorSingerIdleState::OnEndState() {
    // If she is taken out of the state during the final wait, a routine left running would later
    // skip the activity that followed.
    _finishRoutine.Stop();
    _isDancing = false;
    _isFinishing = false;
    DestroyMicrophoneJoint();
    _worldPoints->ReleasePoint(*_actor);
    _djDesk->OnUpdateAudioVoice.Remove(this, &Self::OnUpdateVoice);
    _djDesk->OnClipCompleted.Remove(this, &Self::OnClipCompleted);
    _djDesk->SetActorVoiceVolume(0);
    _locomotionAnimator->SetForceRotateToTarget(false);
    if (_microphonePickup) _microphonePickup->SetIsGrabbable(true);
    if (_microphoneArticulationBody) _microphoneArticulationBody->SetExcludeLayers(_defaultExludeMicrophoneMask);
    if (_mouthAnimator) _mouthAnimator->Deactivate();
    IdleStateBase::OnEndState();
}

}  // namespace fernwick

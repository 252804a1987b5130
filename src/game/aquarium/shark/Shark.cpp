/*
 * Runs the shark's body: a head with parts jointed to it, whose bodies a tick turns towards the
 * animated bones by a weight that fades between limp and fully animated. Shots, grabs, attached
 * actors and respawns change the stun, the drag, the layers and the head's kinematic state, and
 * events pass the news to the shark's mind. Each of these holds on the pickups has a claim key of
 * its own, so that letting go of one leaves the others standing. At rest out of sight the body
 * leaves the updates, and Stir is the way back in.
 */
#include "game/aquarium/shark/Shark.h"

#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/material/Material.h"
#include "engine/render/renderers/LodGroup.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/scene/Time.h"
#include "engine/scene/Tweens.h"
#include "game/actors/eyetargets/EyeTarget.h"
#include "game/aquarium/shark/SharkEyesModule.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/grab/helpers/PickupDistanceUngrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/spatial/activity/ObjectActivityController.h"
#include "game/spatial/distance/DistanceCheckAgent.h"

namespace fernwick {

using Self = Shark;

namespace {
const PropertyId DeformStrength("_DeformStrength");
const PropertyId DeformPoint("_DeformPoint");

// The angle of a fully open mouth; OpenMouth takes a share of it from 0 to 1.
constexpr float MouthOpenDegrees = 35;
constexpr float KinematicBlendSeconds = 0.5f;
// A full change from limp to animated, or back, takes 1 / 5 = 0.2 s.
constexpr float AnimationWeightRate = 5;  ///< Per second.
constexpr float BlendRate = 20;           ///< Times the weight, per second.
// A share of the full opening: 0.35 of 35 degrees is 12.25 degrees.
constexpr float JawFlapOpen = 0.35f;
constexpr float JawFlapSeconds = 0.15f;

/// The jaw's hinge is the joint's own X axis; the joint is told the inverse of the turn it is to make.
Quat MouthTurn(Vec3 degrees) { return Euler(degrees); }
}  // namespace

void Shark::Describe(Schema<Shark>& schema) {
    // Awake reads the renderer, the focus point and the mouth's joint without a null check, so
    // they have to be Required, while entries of the lists may be empty and are skipped where they
    // are used.
    schema.Required("sharkRenderer", &Self::_sharkRenderer)
        .Field("aquariumRoomColliders", &Self::_aquariumRoomColliders)
        .Field("colliderObjects", &Self::_colliderObjects)
        .Field("grabColliders", &Self::_grabColliders)
        .Required("focusPoint", &Self::_focusPoint)
        .Required("rigidbodies", &Self::_rigidbodies)
        .Required("headParticleAgent", &Self::_headParticleAgent)
        .Required("tailParticleAgent", &Self::_tailParticleAgent)
        .Field("headBubblesFxs", &Self::_headBubblesFxs)
        .Field("tailBubblesFxs", &Self::_tailBubblesFxs)
        .Required("headAgent", &Self::_headAgent)
        .Required("tailAgent", &Self::_tailAgent)
        .Field("mainAgent", &Self::_mainAgent)
        .Field("bodyPartAgents", &Self::_bodyPartAgents)
        .Required("animationBones", &Self::_animationBones)
        .Required("ragdollBones", &Self::_ragdollBones)
        .Field("joints", &Self::_joints)
        .Field("yzDriveSpringLimits", &Self::_yzDriveSpringLimits)
        .Required("mouthGripPoint", &Self::_mouthGripPoint)
        .Required("mouthCollidersObject", &Self::_mouthCollidersObject)
        .Required("mouthJoint", &Self::_mouthJoint)
        .Field("force", &Self::_force)
        .Required("eatPoint", &Self::_eatPoint)
        .Field("excludeDefaultLayers", &Self::_excludeDefaultLayers)
        .Field("excludeNoActorsMask", &Self::_excludeNoActorsMask)
        .Required("leftEye", &Self::_leftEye)
        .Required("rightEye", &Self::_rightEye)
        .Field("eyesModule", &Self::_eyesModule)
        .Required("animator", &Self::_animator)
        .Field("hitStunDuration", &Self::_hitStunDuration)
        .Field("hitStunDrag", &Self::_hitStunDrag)
        .Field("outsideSettleFadeDuration", &Self::_outsideSettleFadeDuration)
        .Field("outsideSettleStartGraceDuration", &Self::_outsideSettleStartGraceDuration)
        .Field("outsideSettleStableDuration", &Self::_outsideSettleStableDuration)
        .Field("outsideSettleLinearVelocityThreshold", &Self::_outsideSettleLinearVelocityThreshold)
        .Field("outsideSettleAngularVelocityThreshold", &Self::_outsideSettleAngularVelocityThreshold)
        .Field("sceneryGiveWayDepth", &Self::_sceneryGiveWayDepth)
        .AfterRead(&Self::AfterRead);
}

void Shark::AfterRead() {
    // StepBlend reads both lists with one index, so a difference in length would pair the wrong
    // bones or run past the end of one list.
    if (_animationBones.size() != _ragdollBones.size()) {
        throw std::invalid_argument(fmt::format("animationBones has {} bones and ragdollBones {}: they go in pairs",
                                                _animationBones.size(), _ragdollBones.size()));
    }
}

void Shark::Inject(Container& services) { services.Fill(_persistentUpdateService); }

void Shark::Awake() {
    // The shark needs a material of its own because UpdateDeformStrengthValue writes to it; a
    // shared one would swell whatever else uses it.
    _sharkMaterial = _sharkRenderer->OwnMaterial();
    // Its plainer skin, seen from across the hall, swells with the near one round whatever is left in its mouth.
    if (const Ref<LodGroup> levels = _sharkRenderer->GetComponentInParent<LodGroup>()) {
        for (const LodGroup::Level& level : levels->Levels()) {
            for (const Ref<Renderer>& renderer : level) {
                if (renderer && renderer != _sharkRenderer) renderer->SetSharedMaterial(_sharkMaterial);
            }
        }
    }
    _rigidbody = GetComponent<RigidBody>();
    _objectActivityController = GetComponent<ObjectActivityController>();
    _renderers = GetComponentsInChildren<Renderer>(Inactive::Include);
    // Remembered before any stun changes them, since RestoreStunDrag writes exactly these values
    // back to the head.
    if (_rigidbody) {
        _originalDrag = _rigidbody->Drag();
        _originalAngularDrag = _rigidbody->AngularDrag();
    }
    _pickup = GetComponent<Pickup>();
    // The parts are still children at this point. DetachParts takes them out a frame after the
    // start, so lists gathered later would miss them.
    _pickups = GetComponentsInChildren<Pickup>();
    _distanceUngrabbers = GetComponentsInChildren<PickupDistanceUngrabber>(Inactive::Include);
    _allRigidbodies = GetComponentsInChildren<RigidBody>();
    _eyeTarget = GetComponent<EyeTarget>();
    // DetachParts matches bodies with pickups by index, and a body beyond the end of the pickups
    // is treated as having none.
    if (_pickups.size() < _rigidbodies.size()) {
        Log::Error("{}: Shark.rigidbodies lists {} bodies but the shark has only {} pickups", Owner().Path(),
                   _rigidbodies.size(), _pickups.size());
    }
    _colliders.clear();
    for (const Ref<SceneObject>& object : _colliderObjects) {
        if (!object) continue;
        for (const Ref<Collider>& collider : object->GetComponentsInChildren<Collider>())
            _colliders.push_back(collider);
    }
    // The jaw lies under the front of the head, where nothing else of the shark belongs. Meeting the rest, it was
    // shoved by the body as the body swung round after the head, which a quick turn of the view brings about in the
    // hand, and through the wall beside it.
    const std::vector<Ref<Collider>> jaw = _mouthJoint->Owner().GetComponentsInChildren<Collider>();
    for (const Ref<Collider>& own : _colliders) {
        // Triggers don't shove anything, and the jaw's own colliders may be in the list as well,
        // so both are passed over.
        if (!own || own->IsTrigger() || std::ranges::count(jaw, own) > 0) continue;
        for (const Ref<Collider>& part : jaw) {
            if (part && !part->IsTrigger()) part->IgnoreCollision(*own);
        }
    }
    _focusDistance = Distance(Owner().Position(), _focusPoint->Position());
    // Swimming, it passes through the tank's walls as far as physics goes; its mind keeps it off
    // them.
    ChangeAquariumRoomCollision(false);
    ChangeHeadBubblesFxState(false);
    ChangeTailBubblesFxState(false);
    // Needs the material taken above. It also hangs the mouth's colliders on the grip point, where
    // they belong with an empty mouth.
    UpdateDeformStrengthValue(0);
    _moveableRigidbodies.clear();
    // Kept in step with the ragdoll bones: a bone without a body leaves a null entry, so that one
    // index serves both lists.
    for (const Ref<SceneObject>& bone : _ragdollBones) _moveableRigidbodies.push_back(bone->GetComponent<RigidBody>());
    _ridingBones.clear();
    // Bones that have both a body and a pickup are stored by index, which StepBlend compares with
    // its own while the shark rides.
    for (size_t i = 0; i < _ragdollBones.size(); ++i) {
        if (_moveableRigidbodies[i] && _ragdollBones[i]->GetComponent<Pickup>()) _ridingBones.push_back(i);
    }
    _ridingColliders.clear();
    for (const size_t i : _ridingBones) {
        for (const Ref<Collider>& collider : _ragdollBones[i]->GetComponents<Collider>())
            _ridingColliders.emplace_back(i, collider);
    }
    _headColliders = GetComponents<Collider>();
    // Taken by the hand, the parts that hang from the head one after another are drawn after the part in it.
    std::vector<Ref<SceneObject>> spine;
    for (const size_t i : _ridingBones) {
        // The jaw has a pickup of its own perhaps, but it does not belong to the chain that trails
        // behind the head.
        if (&_mouthJoint->Owner() != _ragdollBones[i].Get()) spine.push_back(_ragdollBones[i]);
    }
    _spine.Lay(Owner(), _focusPoint->Position(), spine);
}

void Shark::Start() { StartRoutine(DetachParts()); }

// A frame after it starts, the parts leave the shark's object, so that nothing but their joints tie them to the head.
Routine Shark::DetachParts() {
    co_await NextFrame();
    for (size_t i = 0; i < _rigidbodies.size(); ++i) {
        const Ref<Pickup> owner = i < _pickups.size() ? _pickups[i] : nullptr;
        // The head's body is on the shark's own object, so it stays; the others go to the top of
        // the scene with their world ties left to the joints.
        if (_rigidbodies[i] && owner != _pickup) _rigidbodies[i]->Owner().SetParent(nullptr);
    }
    // Puts the default layer mask on the parts from the beginning.
    ClearActorAttached();
}

void Shark::OnEnable() {
    for (const Ref<Pickup>& part : _pickups) {
        ListenWhileEnabled(part, &Pickup::OnGrabbed, &Self::OnPartGrabbed);
        ListenWhileEnabled(part, &Pickup::OnUngrabbed, &Self::OnPartUngrabbed);
        ListenWhileEnabled(part, &Pickup::OnStartGrab, &Self::OnPartStartsComing);
        ListenWhileEnabled(part, &Pickup::OnPreGrab, &Self::OnPartPreGrab);
    }
    // Whichever of its skins or bubbles comes into view brings it back.
    for (const Ref<Renderer>& renderer : _renderers) {
        if (renderer) ListenWhileEnabled(renderer, &Renderer::OnVisibilityChanged, &Self::OnRendererSeen);
    }
    // Both updates are registered anew here, so the flag that asks Stir to do so must be down, or
    // they would be registered twice.
    _outOfTheFrame = false;
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &Self::Tick}, _updateHandle, true);
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Fixed, {this, &Self::FixedStep}, _updateHandle,
                                             true);
}

void Shark::OnDisable() {
    _outOfTheFrame = false;
    if (_persistentUpdateService) {
        _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
        _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Fixed, _updateHandle);
    }
    // What holding and riding changed on the parts is undone here, as no tick will come to do it
    // while the shark is disabled.
    SetRiding(false);
    SetTrailing(nullptr);
    PassThroughHolder(false);
}

void Shark::LeaveTheFrame() {
    // A second call finds the flag up and returns, so the updates are removed once.
    if (std::exchange(_outOfTheFrame, true)) return;
    _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
    _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Fixed, _updateHandle);
}

void Shark::Stir() {
    // What it rests on may have changed within this frame: the answer is taken again.
    _restingAskedFrame = -1;
    if (!IsActiveAndEnabled()) return;
    // Re-registers just when LeaveTheFrame took the updates out. OnStirred is raised either way,
    // for the mind has left or kept its own step independently.
    if (std::exchange(_outOfTheFrame, false)) {
        _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &Self::Tick}, _updateHandle,
                                                 true);
        _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Fixed, {this, &Self::FixedStep}, _updateHandle,
                                                 true);
    }
    OnStirred();
}

bool Shark::IsBodyPartAgent(const DistanceCheckAgent& agent) const {
    return std::ranges::any_of(_bodyPartAgents, [&](const Ref<DistanceCheckAgent>& part) { return part == &agent; });
}

float Shark::CurrentMouthAngle() const { return Angle(IdentityRotation, _currentTargetMouthRotation); }

bool Shark::IsGrabbed() const { return IsHandGrabbed() || _isGravityPistolGrab; }

bool Shark::IsHandGrabbed() const {
    return std::ranges::any_of(_pickups, [](const Ref<Pickup>& part) { return part && part->CheckIsGrabbed(); });
}

bool Shark::IsInHand() const {
    return std::ranges::any_of(_pickups, [](const Ref<Pickup>& part) { return part && part->IsInHand(); });
}

bool Shark::CanSettleOutsideAquarium() const {
    // With no activity controller nobody counts as near, and a grab or an attached actor is all
    // that can hold the settling back.
    return !IsGrabbed() && !_isActorAttached &&
           !(_objectActivityController && _objectActivityController->IsCatNearby());
}

bool Shark::IsRestingUnseen() const {
    // Asked by its mind, its body and its held state several times a frame, and what it depends on changes little
    // within one: the view is taken once a frame.
    const int frame = Time::FrameCount();
    if (_restingAskedFrame == frame) return _restingUnseen;
    _restingAskedFrame = frame;
    // Stored before the checks, so that an early return below also answers for the rest of the
    // frame. Whoever changes what is checked here and needs a new answer at once has to call Stir.
    _restingUnseen = false;
    // A shark without a controller does not rest, and neither does one whose controller is still
    // active.
    if (!_objectActivityController || _objectActivityController->IsActive()) return false;
    if (_animationState != AnimationState::Swim || _isHitStunned || _isActorAttached || IsGrabbed()) return false;
    // Only a view taken this frame or the last says what is out of sight; with none, it is taken as seen. Bubbles
    // that have never been let out are not looked at by it.
    bool looked = false;
    for (const Ref<Renderer>& renderer : _renderers) {
        if (!renderer || !renderer->IsActiveAndEnabled()) continue;
        if (renderer->IsVisible()) return false;
        // In frame 100 a renderer looked at in frame 99 counts and one from frame 98 does not. One
        // recent look is enough, provided that no enabled renderer is visible.
        looked |= renderer->VisibilityFrame() >= frame - 1;
    }
    _restingUnseen = looked;
    return looked;
}

void Shark::ChangeAnimationState(AnimationState state) {
    // The same state again changes nothing and does not stir the shark; a caller that needs it
    // awake in any case must call Stir itself, as RespawnAt does.
    if (state == _animationState) return;
    _animationState = state;
    // Back to swimming, a settling begun outside is dropped with its timers, so that it can't
    // finish in the water.
    if (state == AnimationState::Swim && _outsideSettlingRequested) {
        _outsideSettlingRequested = false;
        _outsideSettleRequestTimer = 0;
        _outsideSettleStableTimer = 0;
        _outsideSettleFinalized = false;
    }
    CheckForOpenCloseMouth();
    // Being dropped for distance applies while it swims; in other states these components are
    // switched off.
    SetDistanceUngrabbersActive(state == AnimationState::Swim);
    Stir();
}

void Shark::SetDistanceUngrabbersActive(bool active) {
    for (const Ref<PickupDistanceUngrabber>& ungrabber : _distanceUngrabbers) {
        if (ungrabber) ungrabber->SetEnabled(active);
    }
}

void Shark::UpdateAnimatorSpeed(float speed) { _animator->SetSpeed(speed); }

void Shark::UpdateGravityState(bool state) {
    for (const Ref<RigidBody>& body : _rigidbodies) {
        if (body) body->SetUseGravity(state);
    }
}

void Shark::UpdateJointDrive(float forceDrive) {
    // The force runs from 0 to 1 and is clamped: with limits of 10 and 50, a force of 0.5 gives a
    // spring of 30. The X axis keeps its own.
    const float spring = Lerp(_yzDriveSpringLimits.x, _yzDriveSpringLimits.y, Clamp01(forceDrive));
    for (const Ref<ConfigurableJoint>& joint : _joints) {
        if (!joint) continue;
        PerAxis<JointDrive> drive = joint->AngularDrive();
        drive[Axis::Y].spring = spring;
        drive[Axis::Z].spring = spring;
        joint->SetAngularDrive(drive);
    }
}

void Shark::UpdateDeformStrengthValue(float strength) {
    const float value = Clamp01(strength);
    // The material gets half the strength, so 0.6 becomes 0.3 and anything from 1 up gives 0.5.
    _sharkMaterial->SetFloat(DeformStrength, 0.5f * value);
    if (value > 0) {
        // Something in the mouth takes the mouth's colliders out of play; at zero they come back
        // to the grip point with a cleared local pose.
        _mouthCollidersObject->SetActive(false);
        _mouthCollidersObject->SetParent(&Owner());
    } else {
        _mouthCollidersObject->SetActive(true);
        _mouthCollidersObject->SetParent(_mouthGripPoint.Get());
        _mouthCollidersObject->SetLocalPose({});
    }
}

void Shark::ChangeHeadBubblesFxState(bool state) {
    for (const Ref<ParticleSystem>& fx : _headBubblesFxs) {
        if (fx) state ? fx->Play() : fx->Stop();
    }
}

void Shark::ChangeTailBubblesFxState(bool state) {
    for (const Ref<ParticleSystem>& fx : _tailBubblesFxs) {
        if (fx) state ? fx->Play() : fx->Stop();
    }
}

void Shark::ChangeAquariumRoomCollision(bool state) {
    for (const Ref<Collider>& room : _aquariumRoomColliders) {
        if (!room) continue;
        for (const Ref<Collider>& own : _colliders) {
            // The flag is turned round: true means that the shark meets the tank, so collisions
            // are not ignored.
            if (own) own->IgnoreCollision(*room, !state);
        }
    }
}

void Shark::ChangeCollidersState(bool state) {
    for (const Ref<SceneObject>& object : _colliderObjects) {
        if (object) object->SetActive(state);
    }
}

void Shark::SetMainKinematic(bool kinematic) {
    if (!_pickup) return;
    if (kinematic) {
        // Kinematic is a claim that is held and released by its key, so calling this twice with
        // the same value relies on one claim and not on a count.
        _pickup->Arbiter().Claim(&_kinematicClaim, {.reason = PickupHolding::Kept, .mode = BodyMode::Kinematic});
    } else {
        _pickup->Arbiter().Release(&_kinematicClaim);
    }
}

void Shark::ActivateKinematic() {
    // A blend already running is dropped first: left alone it would make the head kinematic later, out of the reach
    // of whatever wants it loose by then.
    _kinematicTweener.Kill();
    // For half a second the loose head is slowed, each call scaling the speed that is left, and
    // then made kinematic. The slowing thus adds up: a call at 0.2 followed by one at 0.3 leaves
    // 0.8 x 0.7 = 0.56 of the speed.
    _kinematicTweener = Tweens::Custom(this, KinematicBlendSeconds,
                                       [this](float c) {
                                           if (!_rigidbody || _rigidbody->IsKinematic()) return;
                                           _rigidbody->SetVelocity(_rigidbody->Velocity() * (1 - c));
                                           _rigidbody->SetAngularVelocity(_rigidbody->AngularVelocity() * (1 - c));
                                       })
                            .SetEase(Ease::InSine)
                            .SetRealTime(false)
                            .OnComplete([this] { SetMainKinematic(true); });
}

void Shark::DeactivateKinematic() {
    // The blend goes first, or its completion would claim the head again after the release.
    _kinematicTweener.Kill();
    SetMainKinematic(false);
}

// Sets just the goal; StepMouth turns the jaw towards it tick by tick.
void Shark::OpenMouth(float range) { _targetMouthRotation = {MouthOpenDegrees * Clamp01(range), 0, 0}; }

void Shark::OpenMouthImmediate(float range) {
    OpenMouth(range);
    // The current turn jumps to the goal, and the joint is told of it at the next StepMouth.
    _currentTargetMouthRotation = MouthTurn(_targetMouthRotation);
}

void Shark::CloseMouthImmediate() {
    _targetMouthRotation = {};
    _currentTargetMouthRotation = IdentityRotation;
}

void Shark::CheckForOpenCloseMouth() {
    if (_animationState == AnimationState::Idle) {
        // The check keeps a second loop from starting beside the one that runs.
        if (!_jawLoop) _jawLoop = StartRoutine(JawLoop());
        return;
    }
    // Stopping the loop may leave the jaw half open in mid-flap, so the goal is set to closed as
    // well.
    _jawLoop.Stop();
    _targetMouthRotation = {};
}

// Opens and closes for 0.15 s each, a flap every 0.3 s, until CheckForOpenCloseMouth stops it.
Routine Shark::JawLoop() {
    while (true) {
        OpenMouth(JawFlapOpen);
        co_await Seconds(JawFlapSeconds);
        CloseMouth();
        co_await Seconds(JawFlapSeconds);
    }
}

void Shark::ChangeExcludeLayerActorState(bool state) {
    // Both ways make a claim with the same key: clearing puts the default mask in place of the
    // other and does not release it.
    const LayerMask mask = state ? _excludeNoActorsMask : _excludeDefaultLayers;
    for (const Ref<Pickup>& part : _pickups) {
        if (part) part->Arbiter().Claim(&_layersClaim, {.reason = PickupHolding::Kept, .excludeLayers = mask});
    }
    // Bodies without a pickup of their own take the mask as it is.
    for (const Ref<RigidBody>& body : _allRigidbodies) {
        if (body && !body->GetComponent<Pickup>()) body->SetExcludeLayers(mask);
    }
}

void Shark::SetActorAttached() {
    ChangeExcludeLayerActorState(true);
    _isActorAttached = true;
    // Comes after the flag is set, so that the renewed answer of IsRestingUnseen already counts
    // the actor.
    Stir();
}

void Shark::ClearActorAttached() {
    ChangeExcludeLayerActorState(false);
    _isActorAttached = false;
}

void Shark::ZeroAllRigidbodyVelocities() {
    for (const Ref<RigidBody>& body : _allRigidbodies) {
        if (!body) continue;
        // Speeds are for loose bodies; a kinematic one keeps its pose and is merely woken.
        if (!body->IsKinematic()) {
            body->SetVelocity({});
            body->SetAngularVelocity({});
        }
        body->WakeUp();
    }
}

void Shark::WakeAll() {
    for (const Ref<RigidBody>& body : _allRigidbodies) {
        if (body) body->WakeUp();
    }
}

void Shark::RestoreStunDrag() {
    for (const Ref<Pickup>& part : _pickups) {
        if (part) part->Arbiter().Release(&_stunClaim);
    }
    // The stun writes its drag to the head directly besides claiming it on the pickups, so
    // releasing the claims does not cover this part.
    if (_rigidbody) {
        _rigidbody->SetDrag(_originalDrag);
        _rigidbody->SetAngularDrag(_originalAngularDrag);
    }
}

void Shark::CancelHitStun() {
    // Ends a stun without raising OnHitStunEnded, so the mind's recovery does not run; the caller
    // sets the shark's state itself.
    _stunTimer.Stop();
    _stunTimer = {};
    if (_isHitStunned) RestoreStunDrag();
    _isHitStunned = false;
}

void Shark::GunAffect(IGun&, const RaycastHit&, float, Vec3) {
    Stir();
    // Raised before the check below, so any shot makes it let go of what it bites, even when no
    // stun follows.
    OnForceReleaseBite();
    // Held, or lying loose outside: a shot does nothing more.
    if (_rigidbody && !_rigidbody->IsKinematic() && !_isHitStunned) return;
    // Another shot during a stun starts the time again: with a duration of 2 s, shots at 0 and 1.5
    // s end it at 3.5 s. The changes below are made once, by the first.
    _stunTimer.Stop();
    if (!_isHitStunned) {
        _isHitStunned = true;
        DeactivateKinematic();
        // Limp, it is no longer steered away from the glass, so the tank has to stop it until the
        // mind's recovery lets it through again.
        ChangeAquariumRoomCollision(true);
        // The pose fades out over 0.2 s and leaves the parts to physics and their joints.
        _targetAnimationWeight = 0;
        UpdateGravityState(false);
        for (const Ref<Pickup>& part : _pickups) {
            if (part) {
                part->Arbiter().Claim(
                    &_stunClaim, {.reason = PickupHolding::Kept, .drag = _hitStunDrag, .angularDrag = _hitStunDrag});
            }
        }
        if (_rigidbody) {
            _rigidbody->SetDrag(_hitStunDrag);
            _rigidbody->SetAngularDrag(_hitStunDrag);
        }
        if (_eyesModule) _eyesModule->SetTarget(nullptr);
    }
    _stunTimer = StartRoutine(StunTimer());
}

Routine Shark::StunTimer() {
    co_await Seconds(_hitStunDuration);
    // The handle and the stunned flag are cleared before the event, so that listeners find a shark
    // that is no longer stunned.
    _stunTimer = {};
    RestoreStunDrag();
    _isHitStunned = false;
    OnHitStunEnded();
}

void Shark::GravityPistolAffect(Pickup&) {
    // Set before Stir, so that the answer about resting is taken with the grab counted; IsGrabbed
    // is true from here until the pistol lets go.
    _isGravityPistolGrab = true;
    Stir();
    OnGrabbed();
}

void Shark::GravityPistolAffectStop(Pickup&) {
    _isGravityPistolGrab = false;
    OnUngrabbed();
}

void Shark::OnPartGrabbed(GripBase&, HandType) {
    _stunTimer.Stop();
    _stunTimer = {};
    // A hand ends the stun early and quietly: its timer is stopped and OnHitStunEnded is not
    // raised, as a held shark must not be made to swim.
    if (_isHitStunned) RestoreStunDrag();
    _isHitStunned = false;
    PassThroughHolder(true);
    Stir();
    OnGrabbed();
}

void Shark::OnPartUngrabbed(GripBase&) {
    // Taken from one part to another, it is still in the hand.
    if (!IsHandGrabbed()) PassThroughHolder(false);
    OnUngrabbed();
}

// Out of the water the rest of it hangs from the part in the hand, before the player whichever way he turns: meeting
// him, it would stand in his way at every step, as a wall that walks with him. Let go, it is in his way again.
void Shark::PassThroughHolder(bool passing) {
    // Built at the first call and kept, since the layer it names does not change.
    static const LayerMask Holder = LayerMask::Of({"Player"});
    for (const Ref<Pickup>& part : _pickups) {
        if (!part) continue;
        if (passing) {
            part->Arbiter().Claim(&_holderClaim, {.reason = PickupHolding::Kept, .excludeLayers = Holder});
        } else {
            // Releasing the claim restores the contact with the player and leaves the other layer
            // claims on the part as they are.
            part->Arbiter().Release(&_holderClaim);
        }
    }
}

// Only what stands for good counts: the walls, the floor, the tank. The player and the guests walk into it, and loose
// things and the hatch's flaps give way by themselves.
void Shark::FeelScenery(const Collision& hit) {
    if (hit.otherBody || hit.otherCollider.As<CharacterController>()) return;
    if (std::ranges::count(_looseInScenery, hit.thisCollider) > 0) return;
    float deepest = 0;
    // Separation is negative where bodies overlap, so the smallest is the deepest. With 0.01,
    // -0.005 and -0.03 the depth is 0.03, and the event comes if that exceeds sceneryGiveWayDepth.
    for (const ContactPoint& point : hit.Points()) deepest = std::min(deepest, point.separation);
    if (-deepest > _sceneryGiveWayDepth) OnPressedIntoScenery();
}

void Shark::RespawnAt(Vec3 position, Quat rotation) {
    // The stun, the kinematic claim and the settling are dropped first, for the head must be loose
    // when the speeds are zeroed: kinematic bodies are passed over there.
    CancelHitStun();
    DeactivateKinematic();
    ForceCancelOutsideSettle();
    WakeAll();
    ZeroAllRigidbodyVelocities();
    // The old position and turn of the head are read before anything moves, as the parts are
    // placed relative to them.
    const Vec3 p0 = _rigidbody->Position();
    const Quat turn = rotation * Inverse(_rigidbody->Rotation());
    for (const Ref<RigidBody>& body : _allRigidbodies) {
        if (!body || body == _rigidbody) continue;
        // Moves the whole shark as one rigid shape, so its joints are not stretched. With no turn,
        // a head going from (1, 0, 0) to (5, 0, 0) takes a part at (1, 0, -1) to (5, 0, -1).
        body->Teleport({position + turn * (body->Position() - p0), turn * body->Rotation()});
    }
    _rigidbody->Teleport({position, rotation});
    UpdateAnimatorSpeed(1);
    ChangeAquariumRoomCollision(false);
    UpdateGravityState(false);
    _targetAnimationWeight = 1;
    if (_animationState != AnimationState::Swim) ChangeAnimationState(AnimationState::Swim);
    ActivateKinematic();
    // The weight itself is set besides its goal, so the shark follows its animation from the next
    // tick without the 0.2 s fade.
    _animationWeight = 1;
    // Needed even after the state change above, which is skipped for a shark that was swimming
    // already.
    Stir();
}

void Shark::Tick(float deltaTime) {
    // The order matters: a resting shark leaves before any work, and a settling that takes the
    // tick over leaves the jaw and the blend untouched.
    if (IsRestingUnseen()) return LeaveTheFrame();
    if (StepOutsideSettling(deltaTime)) return;
    StepMouth();
    _animationWeight = MoveTowards(_animationWeight, _targetAnimationWeight, AnimationWeightRate * deltaTime);
    StepBlend(deltaTime);
}

void Shark::StepMouth() {
    const Quat wanted = MouthTurn(_targetMouthRotation);
    // A quaternion and its negative are the same turn, hence the absolute value; the cap at 1
    // keeps acos within its range after rounding.
    const float dot = std::min(Abs(Dot(_currentTargetMouthRotation, wanted)), 1.f);
    // Angles below about 0.16 degrees count as zero, which sets the goal directly and avoids
    // dividing by almost nothing.
    const float angle = dot > 0.999999f ? 0 : 2 * std::acos(dot) * RadToDeg;
    // The jaw turns by at most _force degrees a call: with 35 degrees to go and a force of 5, it
    // covers a seventh of the way. Once the rest is no more than the force, it arrives.
    _currentTargetMouthRotation =
        angle != 0 ? Slerp(_currentTargetMouthRotation, wanted, std::min(1.f, _force / angle)) : wanted;
    _mouthJoint->SetTargetRotation(Inverse(_currentTargetMouthRotation));
}

void Shark::StepBlend(float deltaTime) {
    // The share of the way to the animated pose for this tick: full weight and 0.01 s give 1 x
    // 0.01 x 20 = 0.2. At weight 0 the bodies are asked to stay as they are turned.
    const float k = _animationWeight * deltaTime * BlendRate;
    for (size_t i = 0; i < _moveableRigidbodies.size(); ++i) {
        const Ref<RigidBody>& body = _moveableRigidbodies[i];
        // Bones without a body have nothing to turn, and while the shark rides, its riding bones
        // are left out so that this does not work against the pose they are given.
        if (!body || (_isRiding && std::ranges::count(_ridingBones, i) > 0)) continue;
        body->MoveRotation(Lerp(_ragdollBones[i]->Rotation(), _animationBones[i]->Rotation(), k));
    }
}

}  // namespace fernwick

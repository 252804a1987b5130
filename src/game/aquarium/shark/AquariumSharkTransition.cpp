#include "game/aquarium/shark/AquariumSharkTransition.h"

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Time.h"
#include "engine/scene/Tweens.h"
#include "game/actors/body/ragdoll/ActorBone.h"
#include "game/actors/body/ragdoll/RagdollModule.h"
#include "game/actors/framework/Actor.h"
#include "game/aquarium/shark/Shark.h"
#include "game/aquarium/shark/SharkBiteDetector.h"
#include "game/aquarium/shark/SharkEyesModule.h"
#include "game/aquarium/zone/AquariumZone.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/core/utilities/RandomUtilities.h"
#include "game/grab/pickups/Pickup.h"
#include "game/player/hands/IActorCarryService.h"
#include "game/props/food/ISharkInteractable.h"
#include "game/spatial/activity/DynamicActivationZoneLogic.h"
#include "game/spatial/activity/ObjectActivityController.h"
#include "game/spatial/distance/DistanceCheckAgent.h"

namespace fernwick {

using Self = AquariumSharkTransition;

namespace {
/// The drag of whatever floats in the water.
constexpr float FloatDrag = 2;
constexpr float EatSeconds = 0.3f;
constexpr float WakeDelay = 0.1f;  ///< Seconds that the zone which wakes the shark's surroundings stays.
constexpr float WakeScale = 0.5f;
/// The shark's nose is its -X axis.
constexpr Vec3 Nose{-1, 0, 0};
/// Metres that the swimming shark keeps off the tank's walls and floor, so that what floats between its jaws and a
/// wall is not pushed into the wall.
constexpr float WallRoom = 0.05f;

Vec3 DirectionOf(Vec3 to, float length) { return length <= 0.00001f ? Vec3{} : to / length; }
}  // namespace

void AquariumSharkTransition::Describe(Schema<AquariumSharkTransition>& schema) {
    schema.Required("path", &Self::_path)
        .Required("shark", &Self::_shark)
        .Required("aquariumZone", &Self::_aquariumZone)
        .Field("biteDetector", &Self::_biteDetector)
        .Field("initerestAgentTypes", &Self::_initerestAgentTypes)
        .Field("actorAgentType", &Self::_actorAgentType)
        .Required("checkGlassPoint", &Self::_checkGlassPoint)
        .Field("moveSpeed", &Self::_moveSpeed)
        .Field("interestSpeedMultiplier", &Self::_interestSpeedMultiplier)
        .Field("reachDistanceThreshold", &Self::_reachDistanceThreshold)
        .Field("reachPause", &Self::_reachPause)
        .Field("interestReachPause", &Self::_interestReachPause)
        .Field("interestTimeout", &Self::_interestTimeout)
        .Field("idleRotateSpeed", &Self::_idleRotateSpeed)
        .Field("moveRotateSpeed", &Self::_moveRotateSpeed)
        .Field("dirReachSpeed", &Self::_dirReachSpeed)
        .Field("glassRepelDistance", &Self::_glassRepelDistance)
        .Field("idleSwayAmplitude", &Self::_idleSwayAmplitude)
        .Field("idleSwayFrequency", &Self::_idleSwayFrequency)
        .Field("mouthOpenStartDistance", &Self::_mouthOpenStartDistance)
        .Field("mouthFullOpenDistance", &Self::_mouthFullOpenDistance)
        .Field("sharkOutsideRespawnDelay", &Self::_sharkOutsideRespawnDelay)
        .AfterRead(&Self::AfterRead);
}

void AquariumSharkTransition::AfterRead() {
    if (_path.empty()) throw std::invalid_argument("path: the shark needs at least two points to patrol between");
    _otherPoints.reserve(_path.size());
}

void AquariumSharkTransition::Inject(Container& services) {
    services.Fill(_persistentUpdateService);
    _dynamicActivationZoneLogic = services.TryResolve<DynamicActivationZoneLogic>();
    _actorCarryService = services.TryResolve<IActorCarryService>();
}

void AquariumSharkTransition::Awake() {
    _sharkObjectActivityController = _shark ? _shark->GetComponent<ObjectActivityController>() : nullptr;
}

void AquariumSharkTransition::Start() {
    _targetPoint = UniformPatrolPoint();
    _checkGlassPlane = Plane::Through(_checkGlassPoint->Position(), _checkGlassPoint->Up());
    _sharkStartPose = _shark->Owner().WorldPose();
}

void AquariumSharkTransition::OnEnable() {
    _aquariumZone->OnAgentEntered.Add(this, &Self::OnAgentEnteredZone);
    _aquariumZone->OnAgentLeaved.Add(this, &Self::OnAgentLeavedZone);
    _shark->OnHitStunEnded.Add(this, &Self::OnSharkHitStunRecovery);
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Fixed, {this, &Self::FixedUpdateStep}, _updateHandle,
                                             true);
    if (_actorCarryService) {
        ListenWhileEnabled(_actorCarryService, &IActorCarryService::OnDropped, &Self::FloatGuestsInTheWater);
        ListenWhileEnabled(_actorCarryService, &IActorCarryService::OnThrown, &Self::FloatGuestsInTheWater);
    }
}

void AquariumSharkTransition::OnDisable() {
    if (_aquariumZone) {
        _aquariumZone->OnAgentEntered.Remove(this, &Self::OnAgentEnteredZone);
        _aquariumZone->OnAgentLeaved.Remove(this, &Self::OnAgentLeavedZone);
    }
    if (_shark) _shark->OnHitStunEnded.Remove(this, &Self::OnSharkHitStunRecovery);
    if (_persistentUpdateService) _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Fixed, _updateHandle);
    CancelSharkReentryDeactivateTimer(true);
}

// Interests

std::vector<Ref<DistanceCheckAgent>> AquariumSharkTransition::Interests() const {
    std::vector<Ref<DistanceCheckAgent>> agents;
    for (const Interest& interest : _agentInterests) agents.push_back(interest.agent);
    return agents;
}

float AquariumSharkTransition::InterestAge(const DistanceCheckAgent& agent) const {
    for (const Interest& interest : _agentInterests) {
        if (interest.agent == &agent) return interest.age;
    }
    return 0;
}

AquariumSharkTransition::Interest* AquariumSharkTransition::FindInterest(const DistanceCheckAgent& agent) {
    for (Interest& interest : _agentInterests) {
        if (interest.agent == &agent) return &interest;
    }
    return nullptr;
}

void AquariumSharkTransition::SetInterest(DistanceCheckAgent& agent) {
    if (Interest* found = FindInterest(agent)) {
        found->age = 0;
    } else {
        _agentInterests.push_back({&agent, 0});
    }
}

void AquariumSharkTransition::RemoveInterest(const DistanceCheckAgent& agent) {
    std::erase_if(_agentInterests, [&](const Interest& interest) { return interest.agent == &agent; });
}

Ref<DistanceCheckAgent> AquariumSharkTransition::CurrentInterest() const {
    return _agentInterests.empty() ? nullptr : _agentInterests.back().agent;
}

bool AquariumSharkTransition::IsInterestType(const DistanceCheckAgent& agent) const {
    return std::ranges::count(_initerestAgentTypes, agent.AgentType()) > 0;
}

bool AquariumSharkTransition::IsActorType(const DistanceCheckAgent& agent) const {
    return agent.AgentType() == _actorAgentType;
}

bool AquariumSharkTransition::IsHeadOrTail(const DistanceCheckAgent& agent) const {
    return _shark->HeadAgent() == &agent || _shark->TailAgent() == &agent;
}

void AquariumSharkTransition::EyesFollowTarget() {
    if (const Ref<SharkEyesModule> eyes = _shark->EyesModule()) eyes->SetTarget(_targetPoint);
}

void AquariumSharkTransition::EyesReset() {
    if (const Ref<SharkEyesModule> eyes = _shark->EyesModule()) eyes->ResetToDefault();
}

// Floating

void AquariumSharkTransition::Float(Pickup& pickup) {
    const Ref<PhysicsBody> body = pickup.RootBody();
    if (!body) return;
    const bool saved =
        std::ranges::any_of(_dragHistory, [&](const SavedDrag& entry) { return entry.pickup == &pickup; });
    // A second dip keeps what the first one saved.
    if (!saved) _dragHistory.push_back({&pickup, {body->Drag(), body->AngularDrag()}});
    body->SetUseGravity(false);
    body->SetDrag(FloatDrag);
    body->SetAngularDrag(FloatDrag);
}

void AquariumSharkTransition::FloatGuest(const DistanceCheckAgent& agent) {
    const Ref<Actor> actor = agent.Owner().GetComponentInParent<Actor>();
    const Ref<RagdollModule> ragdoll = actor ? actor->TryGetModule<RagdollModule>() : nullptr;
    if (!ragdoll) return;
    for (const Ref<ActorBone>& bone : ragdoll->Bones()) {
        if (bone && bone->Pickup()) Float(*bone->Pickup());
    }
}

// A guest carried in and let go there is given back the gravity that it had before it was taken up, which would sink
// it: it floats on as it did while it hung from the hand.
void AquariumSharkTransition::FloatGuestsInTheWater() {
    for (const Ref<DistanceCheckAgent>& agent : _aquariumZone->AgentsInArea()) {
        if (agent && IsActorType(*agent)) FloatGuest(*agent);
    }
}

void AquariumSharkTransition::Unfloat(Pickup& pickup) {
    const Ref<PhysicsBody> body = pickup.RootBody();
    if (!body) return;
    body->SetUseGravity(true);
    const auto saved =
        std::ranges::find_if(_dragHistory, [&](const SavedDrag& entry) { return entry.pickup == &pickup; });
    if (saved == _dragHistory.end()) return;
    body->SetDrag(saved->drag.x);
    body->SetAngularDrag(saved->drag.y);
    _dragHistory.erase(saved);
}

void AquariumSharkTransition::OnAgentEnteredZone(DistanceCheckAgent& agent) {
    if (IsInterestType(agent) && !IsHeadOrTail(agent)) {
        SetInterest(agent);
        _targetPoint = &agent.Owner();
        if (_aquariumZone->IsContainShark()) EyesFollowTarget();
        if (IsActorType(agent)) {
            FloatGuest(agent);
        } else if (const Ref<Pickup> pickup = agent.GetComponent<Pickup>()) {
            Float(*pickup);
        }
    } else if (IsHeadOrTail(agent) && _aquariumZone->IsContainShark()) {
        _sharkOutsideActivationZoneTriggered = false;
        _isSharkOutsideAquarium = false;
        ArmSharkReentryDeactivateTimer();
        if (!_shark->IsGrabbed()) {
            _shark->UpdateAnimatorSpeed(1);
            _shark->UpdateGravityState(false);
            _shark->ChangeAnimationState(Shark::AnimationState::Swim);
            _shark->ActivateKinematic();
            _shark->UpdateTargetRagdoll(0);
            for (const Ref<DistanceCheckAgent>& inWater : _aquariumZone->AgentsInArea()) {
                if (!inWater || !inWater->Owner().IsActive() || !IsInterestType(*inWater) || IsHeadOrTail(*inWater))
                    continue;
                if (!FindInterest(*inWater)) _agentInterests.push_back({inWater, 0});
            }
            if (const Ref<DistanceCheckAgent> current = CurrentInterest()) {
                _targetPoint = &current->Owner();
                EyesFollowTarget();
            }
        }
    }
    if (&agent == _shark->TailParticleAgent().Get()) _shark->ChangeTailBubblesFxState(true);
    if (&agent == _shark->HeadParticleAgent().Get()) _shark->ChangeHeadBubblesFxState(true);
    _currentPause = 0;
    _currentInterestPause = 0;
}

void AquariumSharkTransition::OnAgentLeavedZone(DistanceCheckAgent& agent) {
    if (FindInterest(agent)) {
        const bool wasCurrent = CurrentInterest() == &agent;
        RemoveInterest(agent);
        if (wasCurrent) {
            if (const Ref<DistanceCheckAgent> current = CurrentInterest()) {
                _targetPoint = &current->Owner();
                EyesFollowTarget();
            } else {
                _targetPoint = DrawnPatrolPoint();
                EyesReset();
            }
        }
    }
    if (IsActorType(agent)) {
        if (const Ref<Actor> actor = agent.Owner().GetComponentInParent<Actor>()) {
            if (const Ref<RagdollModule> ragdoll = actor->TryGetModule<RagdollModule>()) {
                for (const Ref<ActorBone>& bone : ragdoll->Bones()) {
                    if (bone && bone->Pickup()) Unfloat(*bone->Pickup());
                }
            }
        }
        if (std::exchange(_mouthOpenForActor, false)) _shark->CloseMouth();
    } else if (_shark->IsBodyPartAgent(agent)) {
        // Anything of its own that leaves the water makes it forget what it was after.
        _agentInterests.clear();
        if (!_aquariumZone->IsContainShark()) {
            _isSharkOutsideAquarium = true;
            CancelSharkReentryDeactivateTimer(true);
            if (!_sharkOutsideActivationZoneTriggered) {
                if (_dynamicActivationZoneLogic) {
                    const Ref<DistanceCheckAgent> main = _shark->MainAgent();
                    const Vec3 at = main ? main->Owner().Position() : _shark->Owner().Position();
                    _dynamicActivationZoneLogic->ActivateZoneIn(at, WakeDelay, WakeScale);
                }
                _sharkOutsideActivationZoneTriggered = true;
            }
            if (!_shark->IsGrabbed()) {
                _shark->UpdateAnimatorSpeed(4);
                _shark->UpdateTargetRagdoll(1);
            }
            _shark->DeactivateKinematic();
            // Limp and heavy, it would fall through the tank's floor and glass, which it swims through.
            _shark->ChangeAquariumRoomCollision(true);
            _shark->UpdateGravityState(true);
            _shark->ChangeTailBubblesFxState(false);
            _shark->ChangeHeadBubblesFxState(false);
        }
    } else if (const Ref<Pickup> pickup = agent.GetComponent<Pickup>()) {
        // Whatever leaves falls again, whether it floated or not.
        Unfloat(*pickup);
        if (const Ref<PhysicsBody> body = pickup->RootBody()) body->SetUseGravity(true);
    }
    if (&agent == _shark->TailParticleAgent().Get()) _shark->ChangeTailBubblesFxState(false);
    if (&agent == _shark->HeadParticleAgent().Get()) _shark->ChangeHeadBubblesFxState(false);
}

void AquariumSharkTransition::OnSharkHitStunRecovery() {
    if (!_aquariumZone->IsContainShark() || _shark->IsGrabbed()) return;
    _shark->ChangeAnimationState(Shark::AnimationState::Swim);
    _shark->ActivateKinematic();
    _shark->ChangeAquariumRoomCollision(false);
    _shark->UpdateTargetRagdoll(0);
    if (!_shark->EyesModule()) return;
    if (_agentInterests.empty()) {
        EyesReset();
    } else {
        EyesFollowTarget();
    }
}

// Timers

void AquariumSharkTransition::ArmSharkReentryDeactivateTimer() {
    if (_sharkReentryDeactivateAttemptedSinceLeave || _isSharkReentryDeactivateTimerArmed) return;
    _sharkReentryDeactivateTimer = SharkReentryDeactivateDelaySeconds;
    _isSharkReentryDeactivateTimerArmed = true;
}

void AquariumSharkTransition::CancelSharkReentryDeactivateTimer(bool resetAttemptState) {
    _isSharkReentryDeactivateTimerArmed = false;
    _sharkReentryDeactivateTimer = 0;
    if (resetAttemptState) _sharkReentryDeactivateAttemptedSinceLeave = false;
}

void AquariumSharkTransition::UpdateSharkReentryDeactivateTimer(float deltaTime) {
    if (!_isSharkReentryDeactivateTimerArmed) return;
    _sharkReentryDeactivateTimer -= deltaTime;
    if (_sharkReentryDeactivateTimer > 0) return;
    _isSharkReentryDeactivateTimerArmed = false;
    _sharkReentryDeactivateAttemptedSinceLeave = true;
    // Not while the player stands by: the sleep would forget him, and nothing would wake it while he stays, so it
    // would no longer bite a hand held out to it.
    if (_aquariumZone->IsContainShark() && !_shark->IsHandGrabbed() && !_shark->IsGravityPistolGrabbed() &&
        _sharkObjectActivityController && _sharkObjectActivityController->IsActive() &&
        !_sharkObjectActivityController->IsCatNearby()) {
        _sharkObjectActivityController->DeactivateObject(false, false);
    }
}

void AquariumSharkTransition::UpdateSharkOutsideRespawnTimer(float deltaTime) {
    if (!_isSharkOutsideAquarium || _shark->IsGrabbed() || _shark->IsActorAttached()) {
        _isSharkOutsideRespawnTimerActive = false;
        _sharkOutsideRespawnTimer = 0;
        return;
    }
    if (!_isSharkOutsideRespawnTimerActive) {
        _isSharkOutsideRespawnTimerActive = true;
        _sharkOutsideRespawnTimer = _sharkOutsideRespawnDelay;
    }
    _sharkOutsideRespawnTimer -= deltaTime;
    if (_sharkOutsideRespawnTimer > 0) return;
    _isSharkOutsideRespawnTimerActive = false;
    _sharkOutsideRespawnTimer = 0;
    RespawnSharkToStart();
}

// The step

bool AquariumSharkTransition::IsSharkCloseToGlass() const {
    const Ref<DistanceCheckAgent> head = _shark->HeadAgent(), tail = _shark->TailAgent();
    return (head && _checkGlassPlane.SignedDistance(head->Owner().Position()) > 0) ||
           (tail && _checkGlassPlane.SignedDistance(tail->Owner().Position()) > 0);
}

Vec3 AquariumSharkTransition::GetGlassRepelDisplacement(float deltaTime) const {
    const float reach = _glassRepelDistance;
    if (reach == 0) return {};
    float nearest = -Infinity;
    for (const Ref<DistanceCheckAgent>& end : {_shark->HeadAgent(), _shark->TailAgent()}) {
        if (end) nearest = std::max(nearest, _checkGlassPlane.SignedDistance(end->Owner().Position()));
    }
    const float t = Clamp01((nearest + reach) / (2 * reach));
    return t > 0 ? -_checkGlassPlane.normal * t * _moveSpeed * deltaTime : Vec3{};
}

void AquariumSharkTransition::FixedUpdateStep(float deltaTime) {
    Steer(deltaTime);
    _shark->PoseRidingParts();
}

void AquariumSharkTransition::Steer(float deltaTime) {
    UpdateSharkReentryDeactivateTimer(deltaTime);
    UpdateSharkOutsideRespawnTimer(deltaTime);
    _currentInterestPause = std::max(0.f, _currentInterestPause - deltaTime);
    const Ref<RigidBody> main = _shark->Rigidbody();
    // With only its nose or its tail's tip out of the water, as when it turns before the hatch or climbs too steeply,
    // a shark that still swims swims on, which brings it back in; held still there, it would stay there for good.
    const bool swimmingHalfOut =
        _aquariumZone->IsPartialyContainShark() && main && main->IsKinematic() && !_shark->IsGrabbed();
    if (_aquariumZone->IsContainShark() || swimmingHalfOut) {
        if (_shark->IsHitStunned() || _shark->IsActorAttached()) return;
        _currentPause = std::max(0.f, _currentPause - deltaTime);
        AgeInterests(deltaTime);
        if (_shark->IsGrabbed() && main && !main->IsKinematic()) {
            const Vec3 push = GetGlassRepelDisplacement(deltaTime);
            if (push != Vec3{}) main->SetVelocity(main->Velocity() + push / deltaTime);
        }
        if (_shark->IsGrabbed()) return;
        if (_agentInterests.empty()) {
            Swimming(deltaTime);
        } else {
            FollowInterests(deltaTime);
        }
    } else if (_aquariumZone->IsPartialyContainShark() && !_shark->IsGrabbed() && main) {
        const Vec3 push = GetGlassRepelDisplacement(deltaTime);
        if (push != Vec3{}) main->MovePosition(main->Position() + 3.f * push);
    }
}

void AquariumSharkTransition::AgeInterests(float deltaTime) {
    if (_agentInterests.empty()) return;
    _expiredInterests.clear();
    for (const Interest& interest : _agentInterests) _expiredInterests.push_back(interest.agent);
    bool targetRemoved = false;
    for (auto it = _expiredInterests.rbegin(); it != _expiredInterests.rend(); ++it) {
        const Ref<DistanceCheckAgent>& agent = *it;
        Interest* interest = agent ? FindInterest(*agent) : nullptr;
        if (!interest) continue;
        // A guest in the water stays of interest for as long as it is there.
        if (IsActorType(*agent) && agent->Owner().IsActive() && _aquariumZone->Contains(*agent)) {
            interest->age = 0;
            continue;
        }
        interest->age += deltaTime;
        if (interest->age < _interestTimeout) continue;
        targetRemoved |= &agent->Owner() == _targetPoint.Get();
        RemoveInterest(*agent);
    }
    _expiredInterests.clear();
    if (!targetRemoved) return;
    if (const Ref<DistanceCheckAgent> current = CurrentInterest()) {
        _targetPoint = &current->Owner();
        EyesFollowTarget();
    } else if (!_path.empty()) {
        _targetPoint = SteppedPatrolPoint();
        EyesReset();
    }
}

Vec3 AquariumSharkTransition::SwimTo(Pose pose) {
    // A hand that brings it in through the hatch has it go where the hand goes.
    if (!_shark->IsInHand()) pose.position += ShiftIntoTheWater(pose);
    _shark->Rigidbody()->Move(pose);
    return pose.position;
}

// The step would have brought it nearer, and the water let it come no nearer: it is as near as it gets.
bool AquariumSharkTransition::HeldBack(Vec3 from, Vec3 meant, Vec3 went, Vec3 goal) {
    const float before = Distance(from, goal);
    return went != meant && Distance(meant, goal) < before && Distance(went, goal) >= before;
}

Vec3 AquariumSharkTransition::ShiftIntoTheWater(const Pose& headPose) const {
    const Bounds water = _aquariumZone->WaterBounds();
    const Shark::Reach reach = _shark->ReachAt(headPose);
    const Vec3 low = water.Min() + WallRoom - reach.shape.Min();
    const Vec3 high = water.Max() - WallRoom - Vec3(reach.shape.Max().x, reach.joints.Max().y, reach.shape.Max().z);
    Vec3 shift;
    for (int axis = 0; axis < 3; ++axis) {
        if (low[axis] > 0) {
            shift[axis] = low[axis];
        } else if (high[axis] < 0) {
            shift[axis] = high[axis];
        }
    }
    return shift;
}

Quat AquariumSharkTransition::Sway() const {
    const float degrees = Abs(_idleSwayAmplitude * std::sin(Time::Now() * _idleSwayFrequency));
    return AngleAxis(degrees, Vector::Up);
}

void AquariumSharkTransition::Swimming(float deltaTime) {
    if (std::exchange(_mouthOpenForActor, false)) _shark->CloseMouth();
    const Ref<RigidBody> main = _shark->Rigidbody();
    SceneObject& shark = _shark->Owner();
    if (_currentPause > 0 || _currentInterestPause > 0) {
        const Quat upright = FromToRotation(shark.Up(), Vector::Up);
        SwimTo({main->Destination().position, Lerp(shark.Rotation(), upright, deltaTime * _idleRotateSpeed) * Sway()});
        return;
    }
    // With fewer than two points to go between it waits where it is.
    if (!_targetPoint) return;
    const Vec3 p = main->Position();
    const Vec3 to = _targetPoint->Position() - p;
    const float distance = Length(to);
    const Vec3 direction = DirectionOf(to, distance);
    _moveDir = Lerp(_moveDir, direction, deltaTime * _dirReachSpeed);
    const Vec3 next =
        p + _moveDir * _moveSpeed * deltaTime * std::min(distance * 10, 1.f) + GetGlassRepelDisplacement(deltaTime);
    const Vec3 at =
        SwimTo({next, Lerp(main->Rotation(), FromToRotation(Nose, direction), deltaTime * _moveRotateSpeed)});
    if (distance <= _reachDistanceThreshold || HeldBack(p, next, at, _targetPoint->Position())) {
        _currentPause = _reachPause;
        _targetPoint = DrawnPatrolPoint();
    }
}

void AquariumSharkTransition::FollowInterests(float deltaTime) {
    const Ref<RigidBody> main = _shark->Rigidbody();
    SceneObject& shark = _shark->Owner();
    if (!_targetPoint) return;
    const Vec3 to = _targetPoint->Position() - shark.Position();
    if (_currentInterestPause > 0) {
        SwimTo({main->Destination().position,
                Lerp(shark.Rotation(), FromToRotation(Nose, to), deltaTime * _moveRotateSpeed) * Sway()});
        return;
    }
    const Vec3 towards = DirectionOf(to, Length(to));
    const Vec3 aim = _targetPoint->Position() - towards * _shark->FocusDistance();
    const Vec3 toAim = aim - shark.Position();
    const float aimDistance = Length(toAim);
    const Vec3 aimDirection = DirectionOf(toAim, aimDistance);
    const Vec3 desired = toAim + (aimDirection - toAim) * std::min(aimDistance, 1.f);
    _moveDir = Lerp(_moveDir, desired, deltaTime * _dirReachSpeed);
    const Vec3 p = main->Position();
    const Vec3 next =
        p + _moveDir * _moveSpeed * _interestSpeedMultiplier * deltaTime + GetGlassRepelDisplacement(deltaTime);
    const Vec3 at = SwimTo({next, Lerp(shark.Rotation(), FromToRotation(Nose, desired), deltaTime * _moveRotateSpeed)});
    if (aimDistance <= _reachDistanceThreshold || HeldBack(p, next, at, aim)) InterestPointReached();

    const Ref<DistanceCheckAgent> current = CurrentInterest();
    const bool cooling = _biteDetector && _biteDetector->IsInBiteCooldown();
    if (current && IsActorType(*current) && _targetPoint && !cooling) {
        const float d = Distance(shark.Position(), _targetPoint->Position());
        const float span = _mouthFullOpenDistance - _mouthOpenStartDistance;
        _shark->OpenMouth(span == 0 ? 0 : Clamp01((d - _mouthOpenStartDistance) / span));
        _mouthOpenForActor = true;
    } else if (std::exchange(_mouthOpenForActor, false)) {
        _shark->CloseMouth();
    }
}

void AquariumSharkTransition::InterestPointReached() {
    _currentInterestPause = _interestReachPause;
    if (const Ref<DistanceCheckAgent> current = CurrentInterest()) {
        if (const Ref<ISharkInteractable> food =
                _targetPoint ? _targetPoint->GetComponent<ISharkInteractable>() : nullptr) {
            Tweens::Move(food->Transform(), _shark->EatPoint()->Position(), EatSeconds).OnComplete([food] {
                if (food) food->SharkInteract();
            });
        }
        if (IsActorType(*current) && current->Owner().IsActive() && _aquariumZone->Contains(*current)) {
            _targetPoint = &current->Owner();
            EyesFollowTarget();
            return;
        }
        RemoveInterest(*current);
        if (const Ref<DistanceCheckAgent> next = CurrentInterest()) {
            _targetPoint = &next->Owner();
            EyesFollowTarget();
            return;
        }
    }
    _targetPoint = DrawnPatrolPoint();
    EyesReset();
}

void AquariumSharkTransition::RespawnSharkToStart() {
    if (_dynamicActivationZoneLogic)
        _dynamicActivationZoneLogic->ActivateZoneIn(_sharkStartPose.position, WakeDelay, WakeScale);
    CancelSharkReentryDeactivateTimer(true);
    _sharkOutsideActivationZoneTriggered = false;
    _isSharkOutsideAquarium = false;
    _agentInterests.clear();
    _currentPause = 0;
    _currentInterestPause = 0;
    _moveDir = {};
    _mouthOpenForActor = false;
    _shark->RespawnAt(_sharkStartPose.position, _sharkStartPose.rotation);
    _targetPoint = UniformPatrolPoint();
    EyesReset();
}

// Patrol points

Ref<SceneObject> AquariumSharkTransition::DrawnPatrolPoint() {
    _otherPoints.clear();
    for (const Ref<SceneObject>& point : _path) {
        if (point && point != _targetPoint && std::ranges::count(_otherPoints, point) == 0)
            _otherPoints.push_back(point);
    }
    return Utilities::Random(_otherPoints);
}

Ref<SceneObject> AquariumSharkTransition::SteppedPatrolPoint() const {
    const int n = static_cast<int>(_path.size());
    if (n == 0) return nullptr;
    const int i = Random::Range(0, n);
    if (n < 2 || _path[i] != _targetPoint) return _path[i];
    for (int step = 1; step < n; ++step) {
        const Ref<SceneObject>& point = _path[(i + step) % n];
        if (point != _path[i]) return point;
    }
    return _path[i];
}

Ref<SceneObject> AquariumSharkTransition::UniformPatrolPoint() const { return Utilities::Random(_path); }

}  // namespace fernwick

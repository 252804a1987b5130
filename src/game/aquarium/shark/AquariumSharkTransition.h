#pragma once

#include "engine/base/Geometry.h"
#include "game/core/Game.h"
#include "game/core/enums/TypeKeys.h"
#include "game/core/update/UpdateHandle.h"

namespace engine {
class RigidBody;
}  // namespace engine

namespace fernwick {

class AquariumZone;
class DistanceCheckAgent;
class DynamicActivationZoneLogic;
class IActorCarryService;
class ObjectActivityController;
class PersistentUpdateService;
class Pickup;
class Shark;
class SharkBiteDetector;

/// The shark's mind while it is in the tank or near it. Every physics step it patrols between its points, turns to
/// what falls into the water and swims at it faster, eats what it can, gapes at a guest in the water, and keeps off
/// the glass. Taken out of the water it goes limp, and left lying outside it is put back where it started; back in
/// the water, or over a stun, it swims again. What it takes an interest in floats while it is in the water.
class AquariumSharkTransition final : public Component {
public:
    static void Describe(Schema<AquariumSharkTransition>& schema);

    static constexpr float SharkReentryDeactivateDelaySeconds = 2;

    bool IsSharkCloseToGlass() const;
    /// The push off the glass for one step: none until the nearer end of the shark comes within
    /// `glassRepelDistance` of it, full at that distance beyond.
    Vec3 GetGlassRepelDisplacement(float deltaTime) const;

    Ref<SceneObject> TargetPoint() const { return _targetPoint; }
    /// What it is after, oldest first: the last is the one it goes for.
    std::vector<Ref<DistanceCheckAgent>> Interests() const;
    float InterestAge(const DistanceCheckAgent& agent) const;
    bool IsSharkOutsideAquarium() const { return _isSharkOutsideAquarium; }
    float CurrentInterestPause() const { return _currentInterestPause; }

    void FixedUpdateStep(float deltaTime);
    /// Its step has left the frame's updates while the shark rests out of sight in the tank.
    bool IsOutOfTheFrame() const { return _outOfTheFrame; }

private:
    struct Interest {
        Ref<DistanceCheckAgent> agent;
        float age = 0;
    };
    struct SavedDrag {
        Ref<Pickup> pickup;
        Vec2 drag;  ///< Linear and angular.
    };

    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void AfterRead();

    void OnAgentEnteredZone(DistanceCheckAgent& agent);
    void OnAgentLeavedZone(DistanceCheckAgent& agent);
    void OnSharkHitStunRecovery();
    void OnSharkStirred();
    void Steer(float deltaTime);
    void Swimming(float deltaTime);
    void FollowInterests(float deltaTime);
    void InterestPointReached();
    void RespawnSharkToStart();
    void ArmSharkReentryDeactivateTimer();
    void CancelSharkReentryDeactivateTimer(bool resetAttemptState);
    void UpdateSharkReentryDeactivateTimer(float deltaTime);
    void UpdateSharkOutsideRespawnTimer(float deltaTime);
    void AgeInterests(float deltaTime);

    bool IsInterestType(const DistanceCheckAgent& agent) const;
    bool IsActorType(const DistanceCheckAgent& agent) const;
    bool IsHeadOrTail(const DistanceCheckAgent& agent) const;
    Interest* FindInterest(const DistanceCheckAgent& agent);
    void SetInterest(DistanceCheckAgent& agent);
    void RemoveInterest(const DistanceCheckAgent& agent);
    Ref<DistanceCheckAgent> CurrentInterest() const;
    void Float(Pickup& pickup);
    void FloatGuest(const DistanceCheckAgent& agent);
    void FloatGuestsInTheWater();
    void Unfloat(Pickup& pickup);
    void EyesFollowTarget();
    void EyesReset();
    Ref<SceneObject> DrawnPatrolPoint();
    Ref<SceneObject> SteppedPatrolPoint() const;
    Ref<SceneObject> UniformPatrolPoint() const;
    Quat Sway() const;
    /// Moves the head to this pose, or as near it as keeps the rest of the shark in the water; where to.
    Vec3 SwimTo(Pose pose);
    static bool HeldBack(Vec3 from, Vec3 meant, Vec3 went, Vec3 goal);
    /// Keeps the loose head of a shark that bites, drawn and shaken with what it holds, where the whole of it laid
    /// along its animation stays in the water: its joints drive its body towards that, and a head drawn near a wall
    /// had them drive its tail into the wall.
    void HoldInTheWater(RigidBody& main, float deltaTime);
    /// How far the head must go from this pose for the shark to stay inside the water's box: it swims along its
    /// animation and meets nothing, so that as it turned by a wall, its tail, the better part of a metre behind the
    /// head, would sweep into it, and going for what floats by one, its jaw would shove that through the wall. The
    /// walls and the floor hold its shape, a little way off, and the surface the joints of its parts, for its nose and
    /// fin may come out of the water but a tail above it sends the shark limp.
    Vec3 ShiftIntoTheWater(const Pose& headPose) const;
    /// The box that the swimming shark keeps inside: its own, where the water reaches through the glass, else the
    /// water's.
    Bounds SwimBounds() const;

    /// The zone that wakes what lies about the shark as it leaves the water or is put back: seconds that it stays,
    /// and its size.
    static constexpr float WakeDelay = 0.1f;
    static constexpr float WakeScale = 0.5f;

    // Scene data
    std::vector<Ref<SceneObject>> _path;
    Ref<Shark> _shark;
    Ref<AquariumZone> _aquariumZone;
    Ref<SharkBiteDetector> _biteDetector;
    std::vector<CheckAgentType> _initerestAgentTypes;
    CheckAgentType _actorAgentType;
    Ref<SceneObject> _checkGlassPoint;
    Ref<SceneObject> _swimSpace;  ///< A box by its position and scale; the water's when unset.
    float _moveSpeed = 1;         ///< m/s.
    float _interestSpeedMultiplier = 2;
    float _reachDistanceThreshold = 0.005f;  ///< Metres.
    float _reachPause = 1;                   ///< Seconds.
    float _interestReachPause = 1;
    float _interestTimeout = 10;
    float _idleRotateSpeed = 2;  ///< Per second.
    float _moveRotateSpeed = 2;
    float _dirReachSpeed = 2;
    float _glassRepelDistance = 0.15f;  ///< Metres.
    float _idleSwayAmplitude = 3;       ///< Degrees.
    float _idleSwayFrequency = 0.8f;    ///< Radians a second.
    float _mouthOpenStartDistance = 1.5f;
    float _mouthFullOpenDistance = 0.4f;
    float _sharkOutsideRespawnDelay = 2.5f;

    // Services
    Ref<PersistentUpdateService> _persistentUpdateService;
    Ref<DynamicActivationZoneLogic> _dynamicActivationZoneLogic;
    Ref<IActorCarryService> _actorCarryService;

    // Run-time state
    std::vector<Interest> _agentInterests;
    std::vector<SavedDrag> _dragHistory;
    Ref<SceneObject> _targetPoint;
    float _currentPause = 0;
    float _currentInterestPause = 0;
    Vec3 _moveDir;
    bool _mouthOpenForActor = false;
    Plane _checkGlassPlane;
    Pose _sharkStartPose;
    Ref<ObjectActivityController> _sharkObjectActivityController;
    bool _isSharkOutsideAquarium = false;
    bool _sharkOutsideActivationZoneTriggered = false;
    float _sharkOutsideRespawnTimer = 0;
    bool _isSharkOutsideRespawnTimerActive = false;
    float _sharkReentryDeactivateTimer = 0;
    bool _isSharkReentryDeactivateTimerArmed = false;
    bool _sharkReentryDeactivateAttemptedSinceLeave = false;
    UpdateHandle _updateHandle{this};
    bool _outOfTheFrame = false;
    std::vector<Ref<DistanceCheckAgent>> _expiredInterests;
    std::vector<Ref<SceneObject>> _otherPoints;  ///< Those of the path that the next can be drawn from.
};

}  // namespace fernwick

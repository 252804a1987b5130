#include "engine/physics/RigidBody.h"
#include "engine/scene/Time.h"
#include "game/aquarium/shark/AquariumSharkTransition.h"
#include "game/aquarium/shark/Shark.h"
#include "game/aquarium/shark/SharkBiteDetector.h"
#include "game/aquarium/zone/AquariumZone.h"
#include "game/core/utilities/RandomUtilities.h"
#include "game/spatial/distance/DistanceCheckAgent.h"

// How the free shark swims: its round between the patrol points, its dash at what it is after, the push off the glass
// and the nudge that keeps the whole of it in the water.

namespace fernwick {
namespace {

/// The shark's nose is its -X axis.
constexpr Vec3 Nose{-1, 0, 0};
/// Metres that the swimming shark keeps off the tank's walls and floor, so that what floats between its jaws and a
/// wall is not pushed into the wall.
constexpr float WallRoom = 0.05f;

Vec3 DirectionOf(Vec3 to, float length) { return length <= 0.00001f ? Vec3{} : to / length; }

}  // namespace

// The glass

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

// Keeping in the water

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

// It goes no further towards a wall that its shape would reach into, and within the step back out of it.
void AquariumSharkTransition::HoldInTheWater(RigidBody& main, float deltaTime) {
    if (deltaTime <= 0) return;
    const Vec3 shift = ShiftIntoTheWater(main.Owner().WorldPose());
    Vec3 velocity = main.Velocity();
    for (int axis = 0; axis < 3; ++axis) {
        if (shift[axis] > 0) {
            velocity[axis] = std::max(velocity[axis], shift[axis] / deltaTime);
        } else if (shift[axis] < 0) {
            velocity[axis] = std::min(velocity[axis], shift[axis] / deltaTime);
        }
    }
    if (velocity != main.Velocity()) main.SetVelocity(velocity);
}

Bounds AquariumSharkTransition::SwimBounds() const {
    return _swimSpace ? Bounds::FromCenterSize(_swimSpace->Position(), _swimSpace->WorldScale())
                      : _aquariumZone->WaterBounds();
}

Vec3 AquariumSharkTransition::ShiftIntoTheWater(const Pose& headPose) const {
    const Bounds water = SwimBounds();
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

// The round and the dash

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

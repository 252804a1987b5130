/*
 * Walks an object between random points, driven by UpdateStep, which is registered with the update
 * service while enabled. Each walking step counts down the pause, picks a target if there is none,
 * turns and moves towards it, and on arrival drops the target and draws a new pause.
 */
#include "game/messes/cockroaches/RandomizedPathRepeater.h"

#include "engine/base/Random.h"
#include "game/core/update/PersistentUpdateService.h"

namespace fernwick {
namespace {

constexpr float ArrivalDistance = 0.002f;
constexpr float LongestPause = 1;  ///< Seconds at a point.

}  // namespace

void RandomizedPathRepeater::Describe(Schema<RandomizedPathRepeater>& schema) {
    schema.Field("moveSpeed", &RandomizedPathRepeater::_moveSpeed)
        .Field("pathPoints", &RandomizedPathRepeater::_pathPoints);
}

void RandomizedPathRepeater::Inject(Container& services) { services.Fill(_persistentUpdateService); }

void RandomizedPathRepeater::Awake() {
    for (const Ref<SceneObject>& point : _pathPoints) {
        if (point) _points.push_back(point->Position());
    }
}

void RandomizedPathRepeater::OnEnable() {
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &RandomizedPathRepeater::UpdateStep},
                                             _updateHandle, true);
    _isEnabled = true;
}

void RandomizedPathRepeater::OnDisable() {
    // Only paused: a walker that was stopped stays stopped when its area wakes it again.
    _isEnabled = false;
    _currentVelocity = Vec3{0};
    if (_persistentUpdateService) _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
}

Vec3 RandomizedPathRepeater::RandomPoint() const {
    if (_points.empty()) return Vec3{0};
    return _points[Random::StreamOf(*this).Range(0, static_cast<int>(_points.size()))];
}

void RandomizedPathRepeater::ResetState() {
    Owner().SetPosition(RandomPoint());
    // Dropping the target makes the next walking step draw a new one from the new place.
    _targetPosCreated = false;
    _isMoving = true;
}

void RandomizedPathRepeater::UpdateStep(float deltaTime) {
    // The pause runs down even while the walk is stopped, so it may be over by the time walking
    // resumes.
    _currentMoveDelay = std::max(0.0f, _currentMoveDelay - deltaTime);
    if (_currentMoveDelay > 0 || !IsMoving()) return;
    if (!_targetPosCreated) {
        _targetPos = RandomPoint();
        _targetPosCreated = true;
    }
    const Vec3 position = Owner().Position();
    const Vec3 next = MoveTowards(position, _targetPos, _moveSpeed * deltaTime);
    _currentVelocity = _targetPos - position;
    const float length = Length(_currentVelocity);
    // The same point can be drawn twice running; the offset is then about zero and has no
    // direction, so the old rotation stays.
    if (length > 0.00001f) {
        const SceneObject* parent = Owner().Parent();
        const Vec3 up = parent ? parent->Rotation() * Vector::Up : Vector::Up;
        Owner().SetRotation(LookRotation(-_currentVelocity / length, up));
    }
    Owner().SetPosition(next);
    // MoveTowards does not overshoot. At 1 metre a second and a step of 0.02 seconds, a target
    // 0.015 metres off is reached at once.
    if (Distance(next, _targetPos) < ArrivalDistance) {
        _targetPosCreated = false;
        _currentMoveDelay = Random::StreamOf(*this).Range(0.0f, LongestPause);
    }
}

}  // namespace fernwick

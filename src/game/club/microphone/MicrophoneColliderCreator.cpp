/*
 * Builds a row of capsules between two points and bends it as those points move. Awake stores a
 * rest position for each capsule and clones the first one to fill the row, so it must run before
 * UpdateColliderPoses, which indexes both lists. While enabled, the update step moves the row only
 * when the microphone's body is in motion.
 */
#include "game/club/microphone/MicrophoneColliderCreator.h"

#include "engine/physics/ArticulationBody.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/core/update/PersistentUpdateService.h"

namespace fernwick {
namespace {

using Self = MicrophoneColliderCreator;

// Compared with a squared speed, so it stands for a speed of about 0.032.
constexpr float StillSpeedSquared = 0.001f;

}  // namespace

void MicrophoneColliderCreator::Describe(Schema<MicrophoneColliderCreator>& schema) {
    schema.Required("targetCapsuleCollider", &Self::_targetCapsuleCollider)
        .Required("pointA", &Self::_pointA)
        .Required("pointB", &Self::_pointB)
        .Field("collidersTransformCurve", &Self::_collidersTransformCurve)
        .Field("resolution", &Self::_resolution)
        .Required("microphoneBody", &Self::_microphoneBody)
        .AfterRead(&Self::CheckSettings);
}

void MicrophoneColliderCreator::CheckSettings() {
    // With fewer the last capsule would have none before it to turn with.
    if (_resolution < 2) throw std::invalid_argument(fmt::format("resolution {} is below 2", _resolution));
}

void MicrophoneColliderCreator::Inject(Container& services) { services.Fill(_persistentUpdateService); }

void MicrophoneColliderCreator::Awake() {
    const Vec3 a = _pointA->Position();
    const Vec3 b = _pointB->Position();
    _startPoses.resize(_resolution);
    _colliders.assign(_resolution, nullptr);
    _colliders[0] = _targetCapsuleCollider;
    SceneObject& first = _targetCapsuleCollider->Owner();
    for (int i = 0; i < _resolution; ++i) {
        // With a resolution of 10 the rest places run from 0 to 0.9 of the line, the first of them
        // on point A.
        _startPoses[i] = Lerp(a, b, Clamp01(float(i) / float(_resolution)));
        if (i == 0) continue;
        SceneObject& copy = first.Clone(first.Parent());
        copy.SetLocalPosition(first.LocalPosition());
        copy.SetLocalRotation(first.LocalRotation());
        _colliders[i] = copy.GetComponent<CapsuleCollider>();
    }
    // The last capsule is halved and hung below its origin: a height of 0.4 becomes 0.2 with its
    // centre at -0.1, so it spans -0.2 to 0 and does not reach past its own position. This comes
    // after the cloning, so the others keep the full height.
    CapsuleCollider& last = *_colliders.back();
    const float height = last.Height() * 0.5f;
    last.SetHeight(height);
    last.SetCenter(-Vector::Up * (height * 0.5f));
}

void MicrophoneColliderCreator::OnEnable() {
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &Self::UpdateStep}, _updateHandle,
                                             true);
}

void MicrophoneColliderCreator::OnDisable() {
    if (_persistentUpdateService) _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
}

void MicrophoneColliderCreator::UpdateStep(float) {
    if (LengthSquared(_microphoneBody->Velocity()) > StillSpeedSquared) UpdateColliderPoses();
}

void MicrophoneColliderCreator::UpdateColliderPoses() {
    const Vec3 a = _pointA->Position();
    const Vec3 b = _pointB->Position();
    for (int i = 0; i < _resolution; ++i) {
        const float t = float(i + 1) / float(_resolution);
        // A follow of 0 holds the capsule at its rest place, 1 puts it on the current line, and
        // 0.5 halfway between. Clamping keeps a curve outside that range from overshooting.
        const float follow = Clamp01(_collidersTransformCurve.Evaluate(t));
        _colliders[i]->Owner().SetPosition(Lerp(_startPoses[i], Lerp(a, b, Clamp01(t)), follow));
    }
    // Needs the positions of the loop above, since each capsule is turned towards the next one.
    for (int i = 0; i + 1 < _resolution; ++i) {
        const Vec3 along = _colliders[i + 1]->Owner().Position() - _colliders[i]->Owner().Position();
        // Two capsules in nearly the same place give no direction, and normalising would divide by
        // almost zero.
        const Vec3 direction = Length(along) < 0.00001f ? Vec3(0) : Normalized(along);
        _colliders[i]->Owner().SetRotation(FromToRotation(Vector::Up, direction));
    }
    // The last has no successor to point at, so it takes the rotation of the one before.
    _colliders.back()->Owner().SetRotation(_colliders[_resolution - 2]->Owner().Rotation());
}

}  // namespace fernwick

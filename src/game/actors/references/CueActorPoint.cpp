/*
 * Turns the hold point onto the cue's line in a late update, blended by a weight that tweens fade
 * in and out. `FixRotation` registers the update and starts the fade; `StopFixRotation` only
 * fades, and the update stays registered until `DestroyUpdateHandle`.
 */
#include "game/actors/references/CueActorPoint.h"

#include "engine/scene/Tweens.h"
#include "game/core/update/PersistentUpdateService.h"

namespace fernwick {

void CueActorPoint::Describe(Schema<CueActorPoint>& schema) {
    schema.Required("endPoint", &CueActorPoint::_endPoint)
        .Field("rotationFix", &CueActorPoint::_rotationFix)
        .Field("rotationFixDuration", &CueActorPoint::_rotationFixDuration);
}

void CueActorPoint::Inject(Container& services) { services.Fill(_persistentUpdateService); }

void CueActorPoint::Awake() { _startLocalRotation = Owner().LocalRotation(); }

void CueActorPoint::FixRotation(float delay) {
    CreateUpdateHandle();
    FadeTo(1, delay);
}

// Every caller blends out at once, so the wait is not used.
void CueActorPoint::StopFixRotation(float) { FadeTo(0, 0); }

void CueActorPoint::FadeTo(float weight, float delay) {
    // Two live tweens would both write the weight; killing the old one also cancels a fade still
    // waiting out its delay.
    _updateRotationFixTweener.Kill();
    _updateRotationFixTweener =
        Tweens::To(*this, &CueActorPoint::RotationFix, &CueActorPoint::SetRotationFix, weight, _rotationFixDuration)
            .SetDelay(delay);
}

void CueActorPoint::CreateUpdateHandle() {
    // The flag makes repeated calls of `FixRotation` register the step once.
    if (std::exchange(_isUpdateCreated, true)) return;
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Late, {this, &CueActorPoint::UpdateStep},
                                             _updateHandle, true);
}

void CueActorPoint::DestroyUpdateHandle() {
    if (!std::exchange(_isUpdateCreated, false)) return;
    if (_persistentUpdateService) _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Late, _updateHandle);
}

void CueActorPoint::UpdateStep(float) {
    SceneObject& point = Owner();
    const Vec3 line = Direction(_endPoint->Position(), point.Position());
    // With the end point on the hold point there is no line to follow, and the hand's own turn stays.
    const Quat turn = line == Vector::Zero ? Quat() : FromToRotation(point.Right(), line);
    const Quat world = turn * point.Rotation();
    // The turn is worked out in world space but stored relative to the parent: with the parent at
    // 90 degrees and a world turn of 120 about the same axis, the local turn is 30.
    const Quat local = point.Parent() ? Inverse(point.Parent()->Rotation()) * world : world;
    point.SetLocalRotation(Lerp(_startLocalRotation, local, Clamp01(_rotationFix)));
}

}  // namespace fernwick

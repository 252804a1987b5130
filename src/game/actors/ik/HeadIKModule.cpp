/*
 * Keeps a look point near the head and turns the head towards it, by one of two routes. While the
 * animator runs, its IK pass glides the weights and the point and writes them as a look-at goal;
 * the late step that follows records the resulting head pose and look direction. While the
 * animator is off, the late step moves the point itself and turns the head from that recorded
 * pose. Both routes share the look point, so the head carries on from where it was looking.
 */
#include "game/actors/ik/HeadIKModule.h"

#include "engine/animation/Animator.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/core/update/PersistentUpdateService.h"

namespace fernwick {
namespace {

using Self = HeadIKModule;

/// The look point stays this far from the head.
constexpr float LookRadius = 1;
/// A pass that is this many frames late means that the look point must be placed afresh.
constexpr float GapFrames = 3;

}  // namespace

void HeadIKModule::Describe(Schema<HeadIKModule>& schema) {
    schema.Field("weight", &Self::_weight)
        .Field("bodyWeight", &Self::_bodyWeight)
        .Field("headWeight", &Self::_headWeight)
        .Field("clampWeight", &Self::_clampWeight)
        .Field("target", &Self::_target)
        .Field("positionLerpSpeed", &Self::_positionLerpSpeed)
        .Field("weightLerpSpeed", &Self::_weightLerpSpeed);
}

void HeadIKModule::Inject(Container& services) { services.Fill(_animatorModule, _persistentUpdateService); }

void HeadIKModule::InitializeModule() {
    // The weights set up for the actor are saved here, since the setters later overwrite them and
    // a negative value must find them again.
    _bodyWeightDefault = _bodyWeight;
    _headWeightDefault = _headWeight;
    _clampWeightDefault = _clampWeight;
    _head = _animatorModule->Animator()->Bone(HumanBone::Head);
    _headParent = _head ? Ref<SceneObject>(_head->Parent()) : nullptr;
    // The late step stays registered while the module is disabled, until OnDestroy, so LateStep
    // has to test IsEnabled itself.
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Late, {this, &Self::LateStep}, _updateHandle, true);
}

void HeadIKModule::OnDestroy() {
    if (_persistentUpdateService) _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Late, _updateHandle);
}

void HeadIKModule::OnEnable() {
    ListenWhileEnabled(_animatorModule, &AnimatorModule::OnAnimatorIKAction, &Self::OnAnimatorIK);
    ListenWhileEnabled(_animatorModule, &AnimatorModule::OnAnimatorEnabledChanged, &Self::OnAnimatorEnabledChanged);
    _needsPositionSnap = true;
    _lastIKTime = -1;
    // A pose recorded before the module was disabled must not be used to turn the head now.
    _hasCachedRotation = false;
    _animatorIsEnabled = _animatorModule->IsAnimatorEnabled();
}

void HeadIKModule::OnAnimatorEnabledChanged(bool enabled) {
    _animatorIsEnabled = enabled;
    if (enabled) _needsPositionSnap = true;
}

float HeadIKModule::StepTime() const {
    return _animatorModule->Animator()->UpdateMode() == AnimatorUpdateMode::Normal ? Time::DeltaTime()
                                                                                   : Time::FixedStep;
}

Vec3 HeadIKModule::Ahead() const { return _head->Position() + _animatorModule->Root().Forward(); }

void HeadIKModule::FollowTarget(float maxDistance) {
    const Vec3 head = _head->Position();
    // This moves in a straight line, which cuts inside the sphere round the head, so callers put
    // the point back at LookRadius afterwards. At the default speed a step of 0.02 s covers up to
    // 0.2 m.
    _targetPosition = MoveTowards(_targetPosition, head + Direction(head, _target->Position()), maxDistance);
}

void HeadIKModule::OnAnimatorIK(int layer) {
    if (layer != 0 || !_head) return;
    // A frozen pose repeats the last goal with nothing advanced. The time of the pass is not noted
    // either, so after a freeze of more than a few frames the next pass counts as late and places
    // the point afresh.
    if (IsPoseFrozen) {
        if (_targetWeightLerp > 0) ApplyLookAt();
        return;
    }
    const float now = Time::Unscaled();
    // At 60 frames a second the limit is about 0.05 s. Unscaled time keeps slow motion from
    // changing the test.
    if (_lastIKTime >= 0 && now - _lastIKTime > GapFrames * Time::UnscaledDeltaTime()) _needsPositionSnap = true;
    _lastIKTime = now;

    const float dt = StepTime();
    _targetWeightLerp = MoveTowards(_targetWeightLerp, _target ? _weight : 0, dt * _weightLerpSpeed);
    const Vec3 head = _head->Position();
    if (_needsPositionSnap) {
        _targetPosition = _target ? head + Direction(head, _target->Position()) : Ahead();
        _needsPositionSnap = false;
    }
    if (_target) {
        if (_targetWeightLerp > 0) FollowTarget(dt * _positionLerpSpeed);
    } else if (_targetWeightLerp > 0) {
        // While the look fades out, the point eases round to the front. Once the weight is 0 it is
        // simply kept ahead, so the next look starts from where the actor faces.
        _targetPosition = Lerp(_targetPosition, Ahead(), Clamp01(DampFactor(_positionLerpSpeed, dt)));
    } else {
        _targetPosition = Ahead();
    }
    // The head has moved since the last pass and the steps above leave the sphere, so the distance
    // is restored here.
    _targetPosition = head + Direction(head, _targetPosition) * LookRadius;
    if (_targetWeightLerp == 0) return;

    _bodyWeightLerp = MoveTowards(_bodyWeightLerp, _bodyWeight, dt * _weightLerpSpeed);
    _headWeightLerp = MoveTowards(_headWeightLerp, _headWeight, dt * _weightLerpSpeed);
    _clampWeightLerp = MoveTowards(_clampWeightLerp, _clampWeight, dt * _weightLerpSpeed);
    ApplyLookAt();
}

void HeadIKModule::ApplyLookAt() {
    LookAtGoal& goal = _animatorModule->Animator()->IK().lookAt;
    goal = {.position = _targetPosition,
            .weight = _targetWeightLerp,
            .bodyWeight = _bodyWeightLerp,
            .headWeight = _headWeightLerp,
            .eyesWeight = 0,
            .clampWeight = _clampWeightLerp};
    _ikAppliedThisFrame = true;
}

void HeadIKModule::LateStep(float delta) {
    if (!IsEnabled() || !_head) return;
    // The flag shows that a goal was written since the last late step, so the head's present pose
    // is the one to record.
    if (_ikAppliedThisFrame) {
        _cachedHeadLocalRotation = _head->LocalRotation();
        _cachedTargetDir = Direction(_head->Position(), _targetPosition);
        _hasCachedRotation = true;
        _ikAppliedThisFrame = false;
        return;
    }
    if (_animatorIsEnabled || !_hasCachedRotation || IsPoseFrozen) return;
    // The animator is off: turn the head by hand, from the pose that it last had.
    const Vec3 head = _head->Position();
    if (_target) {
        FollowTarget(_positionLerpSpeed * delta);
        _targetPosition = head + Direction(head, _targetPosition) * LookRadius;
    }
    // The turn is measured from the recorded direction and applied to the recorded pose, not to
    // last frame's result, so it does not build up from frame to frame. A point now 30 degrees to
    // the left of that direction turns the head 30 degrees from that pose.
    const Quat turn = FromToRotation(_cachedTargetDir, Direction(head, _targetPosition));
    const Quat parent = _headParent ? _headParent->Rotation() : IdentityRotation;
    // The turn is in world space, but the head's rotation is local: the parent's rotation and its
    // inverse carry the turn into the parent's frame.
    _head->SetLocalRotation(Inverse(parent) * turn * parent * _cachedHeadLocalRotation);
}

}  // namespace fernwick

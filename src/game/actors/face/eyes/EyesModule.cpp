/*
 * Turns a guest's eyes towards a target, or ahead when there is none, and works the lids for
 * blinks, gaze and hits. `Tick` runs before drawing: it moves the blink and hit values on and
 * hands `EyesAimer` a snapshot of both eyes. The aimer calls `AimEyes` in a job, which does only
 * the arithmetic, and then `ShowAim`, which sets the bones and lids and keeps the rotations for
 * the next frame's smoothing. `ResetToDefault` withdraws a pending aim before it undoes all this.
 */
#include "game/actors/face/eyes/EyesModule.h"

#include "engine/base/Random.h"
#include "engine/scene/Time.h"
#include "engine/scene/Tweens.h"
#include "game/actors/culling/ActorCullingModule.h"
#include "game/actors/face/expressions/EmotionsModule.h"
#include "game/actors/face/expressions/FaceBlendshapesModule.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/actors/references/RagdollHitReciever.h"

namespace fernwick {
namespace {

const PropertyId& BaseColor() {
    static const PropertyId id("_BaseColor");
    return id;
}

/// Into [-180, 180). Not `SignedDegrees`, which puts a half turn at +180 and so would clamp an eye turned straight
/// back to the other limit; the two also round apart in the last bits, which moves every gaze by a hair.
float WrapDegrees(float angle) { return angle + 180 - std::floor((angle + 180) / 360) * 360 - 180; }

}  // namespace

void EyesModule::Describe(Schema<EyesModule>& schema) {
    schema.Extends<ActorModule>()
        .Field("eyeDirectionCoef", &EyesModule::_eyeDirectionCoef)
        .Field("lerpSpeed", &EyesModule::_lerpSpeed)
        .Field("rotationOffset", &EyesModule::_rotationOffset)
        .Field("rotationMin", &EyesModule::_rotationMin)
        .Field("rotationMax", &EyesModule::_rotationMax)
        .Field("sightBlendshapeCurve", &EyesModule::_sightBlendshapeCurve)
        .Field("blinkMinValue", &EyesModule::_blinkMinValue)
        .Field("blinkTime", &EyesModule::_blinkTime)
        .Field("blinkPeriodMin", &EyesModule::_blinkPeriodMin)
        .Field("blinkPeriodMax", &EyesModule::_blinkPeriodMax)
        .Field("forceOpen", &EyesModule::_forceOpen)
        .Field("hitDistance", &EyesModule::_hitDistance)
        .Field("hitOpenSpeed", &EyesModule::_hitOpenSpeed)
        .Field("hitSecondEffect", &EyesModule::_hitSecondEffect)
        .Field("hitUncolorSpeed", &EyesModule::_hitUncolorSpeed)
        .Field("traumOpenCurve", &EyesModule::_traumOpenCurve)
        .Field("traumColor", &EyesModule::_traumColor);
}

void EyesModule::Inject(Container& services) {
    services.Fill(_bodyReferences, _faceBlendshapesModule, _persistentUpdateService);
    _emotionsModule = services.TryResolve<EmotionsModule>();
    _aimer = &GetSystem<EyesAimer>();
    // Nobody sees the eyes of a guest behind the player beyond the nearest band: they wait where they were, and find
    // their aim again within a few frames of coming into view.
    _handle.AddHandleActivity(services.TryResolve<ActorCullingModule>());
}

void EyesModule::OnEnable() {
    // Taken once, on the first enable, before `Tick` has turned the eyes; these are what a reset
    // puts back.
    if (!_initialRotationsCached && _bodyReferences) {
        if (const Ref<SceneObject> left = _bodyReferences->LeftEyeTransform())
            _initialLeftEyeLocalRotation = left->LocalRotation();
        if (const Ref<SceneObject> right = _bodyReferences->RightEyeTransform())
            _initialRightEyeLocalRotation = right->LocalRotation();
        _initialRotationsCached = true;
    }
    if (_bodyReferences && (_headHitReciever = _bodyReferences->HeadHitReciever()))
        ListenWhileEnabled(_headHitReciever, &RagdollHitReciever::OnHit, &EyesModule::OnHeadHit);
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::BeforeRender, {this, &EyesModule::Tick}, _handle,
                                             true);
    // A random first wait keeps guests enabled together from blinking in step.
    _blinkTimer = Random::Range(_blinkPeriodMin, _blinkPeriodMax);
}

void EyesModule::OnDisable() {
    // The update goes first, so no tick can add an aim after the reset has withdrawn it.
    _persistentUpdateService->RemoveUpdate(PersistentUpdateType::BeforeRender, _handle);
    ResetToDefault();
}

void EyesModule::ResetToDefault() {
    // `Forget` waits for a running job and clears the aim's module; otherwise the job could still
    // be reading this module, and `ShowAim` would turn the eyes again after the reset.
    if (_aimer) _aimer->Forget(*this);
    _blinkSequence.Kill();
    _blinkBlendshape = 0;
    _hitBlendshapeLeft = _hitBlendshapeRight = 0;
    _hitColorLeft = _hitColorRight = 0;
    if (_initialRotationsCached && _bodyReferences) {
        if (const Ref<SceneObject> left = _bodyReferences->LeftEyeTransform())
            left->SetLocalRotation(_initialLeftEyeLocalRotation);
        if (const Ref<SceneObject> right = _bodyReferences->RightEyeTransform())
            right->SetLocalRotation(_initialRightEyeLocalRotation);
    }
    // With nothing stored, the next `GatherEye` starts from the bone's own rotation.
    _rotations = {};
    if (_faceBlendshapesModule) {
        _faceBlendshapesModule->SetBlendshapeValue(FaceBlendshapes::Blink_L, 0, _instanceID);
        _faceBlendshapesModule->SetBlendshapeValue(FaceBlendshapes::Blink_R, 0, _instanceID);
    }
}

void EyesModule::UpdateEyeTraum(Renderer& renderer, float value) const {
    const Color color = Lerp(Color::White, _traumColor, value);
    for (const Asset<Material>& material : renderer.SharedMaterials()) {
        if (material) material->SetColor(BaseColor(), color);
    }
}

void EyesModule::OnHeadHit(const HitParam& hit) { Hit(hit.point); }

void EyesModule::Hit(Vec3 hitPoint) {
    const Ref<SceneObject> left = _bodyReferences->LeftEyeTransform();
    const Ref<SceneObject> right = _bodyReferences->RightEyeTransform();
    if (!left || !right) return;
    const float leftDistance = Distance(hitPoint, left->Position());
    const float rightDistance = Distance(hitPoint, right->Position());
    // The two tests are independent, so a hit near both eyes marks both. An eye out of reach only
    // squints, and never less than it already did: at 0.5 with a second effect of 0.3 it stays at
    // 0.5.
    if (leftDistance <= _hitDistance) {
        _hitColorLeft = 1;
        _hitBlendshapeLeft = 1;
        _hitBlendshapeRight = std::max(_hitBlendshapeRight, _hitSecondEffect);
    }
    if (rightDistance <= _hitDistance) {
        _hitColorRight = 1;
        _hitBlendshapeRight = 1;
        _hitBlendshapeLeft = std::max(_hitBlendshapeLeft, _hitSecondEffect);
    }
}

void EyesModule::Blink() {
    _blinkSequence.Kill();
    // A blink must fit in the shortest pause between two: with a time of 0.3 and a shortest period
    // of 0.2, each half takes 0.1 seconds.
    const float half = std::min(_blinkTime, _blinkPeriodMin) / 2;
    const auto set = [this](float value) { _blinkBlendshape = value; };
    _blinkSequence = Tweens::NewSequence(this)
                         .Append(Tweens::Value(this, _blinkMinValue, 1, half, set))
                         .Append(Tweens::Value(this, 1.0f, _blinkMinValue, half, set));
}

void EyesModule::Tick(float deltaTime) {
    // Eyes that rested have turned with the head meanwhile: they glide on from where they are now, not from where
    // they looked when they stopped, which may lie behind the head by now.
    if (std::exchange(_lastTickFrame, Time::FrameCount()) != Time::FrameCount() - 1) _rotations = {};
    _blinkTimer -= deltaTime;
    if (_blinkTimer <= 0) {
        _blinkTimer = Random::Range(_blinkPeriodMin, _blinkPeriodMax);
        Blink();
    }
    // Drains evenly to 0: at a speed of 2 a full hit is gone after half a second.
    _hitBlendshapeLeft = Clamp01(_hitBlendshapeLeft - deltaTime * _hitOpenSpeed);
    _hitBlendshapeRight = Clamp01(_hitBlendshapeRight - deltaTime * _hitOpenSpeed);
    _hitColorLeft = Clamp01(_hitColorLeft - deltaTime * _hitUncolorSpeed);
    _hitColorRight = Clamp01(_hitColorRight - deltaTime * _hitUncolorSpeed);

    const Ref<SceneObject> left = _bodyReferences->LeftEyeTransform();
    const Ref<SceneObject> right = _bodyReferences->RightEyeTransform();
    if (!left || !right) return;
    // Set before the two `GatherEye` calls below, which measure from it.
    _eyesAveragePoint = (left->Position() + right->Position()) / 2.0f;
    // What changes from frame to frame is copied into the aim, but the job reads the limits,
    // curves and speed from the module itself, so those must not change until it completes.
    _aimer->Add({.module = this,
                 .left = GatherEye(*left, _hitBlendshapeLeft),
                 .right = GatherEye(*right, _hitBlendshapeRight),
                 .offsetTurn = OffsetTurn(),
                 .blink = _blinkBlendshape,
                 .deltaTime = deltaTime,
                 .forceOpen = _forceOpen});
}

Quat EyesModule::OffsetTurn() {
    if (!_offsetTurn || _offsetTurn->first != _rotationOffset)
        _offsetTurn.emplace(_rotationOffset, Euler(_rotationOffset));
    return _offsetTurn->second;
}

EyesAimer::Eye EyesModule::GatherEye(const SceneObject& eye, float hitValue) {
    const SceneObject* parent = eye.Parent();
    EyesAimer::Eye gathered{.parentRotation = parent ? parent->Rotation() : IdentityRotation,
                            .hasParent = parent != nullptr,
                            .hit = hitValue};
    // The last smoothed rotation is kept in the world, because the head has carried the bone along
    // since. It is matched by the bone's address, so an exchanged eye bone starts from its own
    // rotation.
    const auto stored = std::ranges::find(_rotations, &eye, &Shown::eye);
    gathered.shown = stored != _rotations.end() ? stored->rotation : eye.Rotation();
    if (_target) {
        const Vec3 aimPoint = _target->TransformPoint(_targetLocalOffset);
        gathered.fromMiddle = aimPoint - _eyesAveragePoint;
        gathered.fromEye = aimPoint - eye.Position();
    } else {
        const Ref<SceneObject> head = _bodyReferences->HeadPoint();
        // Both directions are the same here, so the eyes look ahead in parallel whatever
        // `_eyeDirectionCoef` is.
        gathered.fromMiddle = gathered.fromEye = head ? head->Forward() : parent->Forward();
    }
    return gathered;
}

// Runs in a job, so it may only read the module and write into its own aim.
void EyesModule::AimEyes(EyesAimer::Aim& aim) const {
    AimEye(aim.left, aim);
    AimEye(aim.right, aim);
}

void EyesModule::AimEye(EyesAimer::Eye& eye, const EyesAimer::Aim& aim) const {
    // At 0 both eyes look in parallel, as from the middle; at 1 each turns to the point itself.
    // With an eye 0.03 to one side of the middle and the point 1 ahead, a coefficient of 0.5 turns
    // it inwards by 0.015.
    const Vec3 toAim = eye.fromMiddle + (eye.fromEye - eye.fromMiddle) * Clamp01(_eyeDirectionCoef);
    const Quat looking = LookRotation(toAim);

    // Measured against the parent bone, so the limits turn with it.
    Vec3 angles = ToEuler(Normalized(eye.hasParent ? Inverse(eye.parentRotation) * looking : looking));
    for (int axis = 0; axis < 3; ++axis) {
        // 350 becomes -10 and passes limits of -20 and 20; unwrapped it would be clamped to 20.
        const float wrapped = WrapDegrees(angles[axis]);
        angles[axis] = wrapped < _rotationMin[axis]   ? _rotationMin[axis]
                       : wrapped > _rotationMax[axis] ? _rotationMax[axis]
                                                      : wrapped;
    }
    const Quat clamped = Normalized(Euler(angles));

    // The offset is applied after the clamp, so it is not held to the limits.
    const Quat aimed = (eye.hasParent ? eye.parentRotation * clamped : clamped) * aim.offsetTurn;
    // A share of the way that remains: at 0.02 seconds and a speed of 10 the eye covers a fifth of
    // it this frame.
    eye.aimed = Slerp(eye.shown, aimed, aim.deltaTime * _lerpSpeed);

    // Equal limits leave the gaze no room to move: the lid then reads the curve at its start.
    const float sight = _sightBlendshapeCurve.Evaluate(InverseLerp(_rotationMin.x, _rotationMax.x, angles.x));
    // `hit` falls from 1 to 0, so the curve is passed from its end to its start.
    const float trauma = _traumOpenCurve.Evaluate(eye.hit);
    // The strongest wins, not the sum: 0.2, 0.1 and 0.6 give 0.6.
    eye.lid = aim.forceOpen ? 0 : std::max(trauma, std::max(sight, aim.blink));
}

void EyesModule::ShowAim(const EyesAimer::Aim& aim) {
    // The turns are worked out as the eye's own setters would make them, and each eye is set only once: each setting
    // tells the bones below and their watchers, twice an eye in every frame for every guest.
    const std::pair<const Ref<SceneObject>, const EyesAimer::Eye&> eyes[] = {
        {_bodyReferences->LeftEyeTransform(), aim.left}, {_bodyReferences->RightEyeTransform(), aim.right}};
    const FaceBlendshapes channels[] = {FaceBlendshapes::Blink_L, FaceBlendshapes::Blink_R};
    for (int i = 0; i < 2; ++i) {
        const auto& [eye, shown] = eyes[i];
        if (!eye) continue;
        _rotations[static_cast<size_t>(i)] = {eye.Get(), shown.aimed};
        eye->SetRotation(shown.aimed);
        _faceBlendshapesModule->SetBlendshapeValue(channels[i], shown.lid, _instanceID);
    }
}

}  // namespace fernwick

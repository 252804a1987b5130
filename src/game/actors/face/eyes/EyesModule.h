#pragma once

#include <array>

#include "engine/base/Color.h"
#include "engine/base/Curve.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/scene/tweens/Tween.h"
#include "game/actors/face/expressions/FaceBlendshapes.h"
#include "game/actors/face/eyes/EyesAimer.h"
#include "game/actors/framework/ActorModule.h"
#include "game/core/update/PersistentUpdateService.h"

namespace fernwick {

class BodyReferencesModule;
class RagdollHitReciever;
struct HitParam;
class EmotionsModule;
class FaceBlendshapesModule;

/// Turns the eye bones towards what the actor looks at, within limits and smoothly; lowers the lids with the gaze,
/// blinks now and then, and squints an eye that was hit. The lids are written as one writer of `Blink_L` and
/// `Blink_R`, so others may close them further but never open them against it.
class EyesModule final : public ActorModule {
public:
    static void Describe(Schema<EyesModule>& schema);

    /// None looks along the head.
    void SetTarget(Ref<SceneObject> target) { _target = std::move(target); }
    /// In the target's own space, so that the aim moves with it.
    void SetTargetLocalOffset(Vec3 offset) { _targetLocalOffset = offset; }

    /// Stops blinking, forgets hits and smoothing, and puts the eyes back as they were first found.
    void ResetToDefault();
    /// Tints the renderer's materials from white towards the bruise colour.
    void UpdateEyeTraum(Renderer& renderer, float value) const;
    /// A blow at this point: an eye within reach of it squints fully and the other half way.
    void Hit(Vec3 hitPoint);

private:
    friend class EyesAimer;

    void Inject(Container& services) override;
    void Awake() override { _instanceID = InstanceId(); }
    void OnEnable() override;
    void OnDisable() override;
    void InitializeModule() override {}
    void Tick(float deltaTime);
    void OnHeadHit(const HitParam& hit);
    void Blink();
    /// Where the eye stands and what it aims at, for the aimer's job.
    EyesAimer::Eye GatherEye(const SceneObject& eye, float hitValue);
    /// On a worker: reads only the aim and this module's settings.
    void AimEyes(EyesAimer::Aim& aim) const;
    void AimEye(EyesAimer::Eye& eye, const EyesAimer::Aim& aim) const;
    /// Back on the main thread.
    void ShowAim(const EyesAimer::Aim& aim);
    /// `_rotationOffset` as a turn, worked out again only when it changes.
    Quat OffsetTurn();

    float _eyeDirectionCoef = 1;  ///< 0 aims both eyes from between them, 1 each from itself.
    float _lerpSpeed = 1;         ///< How fast the shown rotation follows the aim, per second.
    Vec3 _rotationOffset{0};      ///< Degrees, after aiming.
    Vec3 _rotationMin{0};         ///< Degrees of the eye's own angles.
    Vec3 _rotationMax{0};
    Curve _sightBlendshapeCurve;   ///< Lid by gaze, from 0 at the lowest to 1 at the highest.
    float _blinkMinValue = 0;      ///< Where a blink starts from and returns to.
    float _blinkTime = 0.2f;       ///< Seconds.
    float _blinkPeriodMin = 0.5f;  ///< Seconds between blinks.
    float _blinkPeriodMax = 10;
    bool _forceOpen = false;
    float _hitDistance = 0.05f;     ///< Metres from an eye.
    float _hitOpenSpeed = 1;        ///< Of the squint, per second.
    float _hitSecondEffect = 0.5f;  ///< The squint of the other eye.
    float _hitUncolorSpeed = 1;     ///< Of the bruise, per second.
    Curve _traumOpenCurve;          ///< Lid by squint.
    Color _traumColor{1, 0, 0, 1};

    Ref<BodyReferencesModule> _bodyReferences;
    Ref<FaceBlendshapesModule> _faceBlendshapesModule;
    Ref<PersistentUpdateService> _persistentUpdateService;
    Ref<EmotionsModule> _emotionsModule;
    EyesAimer* _aimer = nullptr;

    UpdateHandle _handle{this};
    Ref<RagdollHitReciever> _headHitReciever;  ///< The one subscribed to.
    Ref<SceneObject> _target;
    /// Where each eye was last turned to, while the eyes go on from frame to frame: the left's first, then the right's.
    struct Shown {
        const SceneObject* eye = nullptr;
        Quat rotation;
    };
    std::array<Shown, 2> _rotations;
    std::optional<std::pair<Vec3, Quat>> _offsetTurn;  ///< The offset, and its turn.
    float _blinkBlendshape = 0;
    float _hitBlendshapeLeft = 0;
    float _hitBlendshapeRight = 0;
    float _hitColorLeft = 0;
    float _hitColorRight = 0;
    Vec3 _eyesAveragePoint{0};
    int _instanceID = 0;
    Vec3 _targetLocalOffset{0};
    float _blinkTimer = 0;
    int _lastTickFrame = -1;  ///< The frame of the latest tick, to tell when the eyes come back from resting.
    Quat _initialLeftEyeLocalRotation = IdentityRotation;
    Quat _initialRightEyeLocalRotation = IdentityRotation;
    bool _initialRotationsCached = false;
    Sequence _blinkSequence;
};

}  // namespace fernwick

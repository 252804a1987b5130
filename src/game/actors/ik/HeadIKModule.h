#pragma once

#include "game/actors/framework/ActorModule.h"
#include "game/core/update/UpdateHandle.h"

namespace fernwick {

class AnimatorModule;
class PersistentUpdateService;

/// Turns an actor's head, and some of its back, towards what it looks at. The look point glides over a sphere of a
/// metre round the head, so that a new target is turned to rather than snapped to, and the weights glide too. While
/// the animator is off (paused, or far and idle) the head keeps following by hand, from its last animated pose.
class HeadIKModule final : public ActorModule {
public:
    static void Describe(Schema<HeadIKModule>& schema);

    /// None looks ahead.
    Ref<SceneObject> Target() const { return _target; }
    void SetTarget(Ref<SceneObject> target) { _target = std::move(target); }
    void SetWeight(float weight) { _weight = weight; }
    /// A negative value brings back the weight that the actor was made with.
    void SetBodyWeight(float weight) { _bodyWeight = OrDefault(weight, _bodyWeightDefault); }
    void SetHeadWeight(float weight) { _headWeight = OrDefault(weight, _headWeightDefault); }
    void SetClampWeight(float weight) { _clampWeight = OrDefault(weight, _clampWeightDefault); }
    /// Holds the look point and the weights where they are, as a frozen body does.
    bool IsPoseFrozen = false;

private:
    static float OrDefault(float value, float fallback) { return value >= 0 ? value : fallback; }

    void Inject(Container& services) override;
    void InitializeModule() override;
    void OnEnable() override;
    void OnDestroy() override;

    void OnAnimatorIK(int layer);
    void OnAnimatorEnabledChanged(bool enabled);
    void LateStep(float delta);
    float StepTime() const;
    Vec3 Ahead() const;
    void ApplyLookAt();
    void FollowTarget(float maxDistance);

    float _weight = 1;      ///< Of the whole look, while there is a target.
    float _bodyWeight = 0;  ///< How much of the turn the back makes.
    float _headWeight = 1;
    float _clampWeight = 0.5f;      ///< 0 looks anywhere, 1 only ahead.
    Ref<SceneObject> _target;       ///< None looks ahead.
    float _positionLerpSpeed = 10;  ///< Metres a second at which the look point moves.
    float _weightLerpSpeed = 1;     ///< Change of each weight per second.

    Ref<AnimatorModule> _animatorModule;
    Ref<PersistentUpdateService> _persistentUpdateService;
    UpdateHandle _updateHandle{this};

    Vec3 _targetPosition;
    float _targetWeightLerp = 0;
    float _bodyWeightLerp = 0;
    float _headWeightLerp = 0;
    float _clampWeightLerp = 0;
    bool _needsPositionSnap = true;
    Quat _cachedHeadLocalRotation;
    bool _hasCachedRotation = false;
    bool _ikAppliedThisFrame = false;
    bool _animatorIsEnabled = true;
    Vec3 _cachedTargetDir;
    float _lastIKTime = -1;  ///< Unscaled seconds; -1 for none yet.
    Ref<SceneObject> _head;
    Ref<SceneObject> _headParent;
    float _bodyWeightDefault = 0;
    float _headWeightDefault = 1;
    float _clampWeightDefault = 0.5f;
};

}  // namespace fernwick

#pragma once

#include "engine/scene/tweens/Tween.h"
#include "game/core/update/UpdateHandle.h"

namespace fernwick {

class PersistentUpdateService;

/// Where a billiard player holds the cue. While lining up a shot its right axis is turned along the line from the end
/// point to itself, so that the cue lies on that line whatever the hand does; a weight blends the turn in and out.
class CueActorPoint final : public Component {
public:
    static void Describe(Schema<CueActorPoint>& schema);

    /// Blends the turn in, after a wait.
    void FixRotation(float delay);
    /// Blends it out at once; the point goes on being held at its waking pose while the weight is 0.
    void StopFixRotation(float delay);
    void CreateUpdateHandle();
    void DestroyUpdateHandle();

    float RotationFix() const { return _rotationFix; }
    void SetRotationFix(float weight) { _rotationFix = weight; }

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnDestroy() override { DestroyUpdateHandle(); }
    void UpdateStep(float delta);
    void FadeTo(float weight, float delay);

    Ref<SceneObject> _endPoint;         ///< Where the cue's line starts.
    float _rotationFix = 0;             ///< How much of the turn applies, 0 to 1.
    float _rotationFixDuration = 0.5f;  ///< Seconds of each fade.

    Ref<PersistentUpdateService> _persistentUpdateService;
    UpdateHandle _updateHandle{this};
    Quat _startLocalRotation;
    bool _isUpdateCreated = false;
    Tween _updateRotationFixTweener;
};

}  // namespace fernwick

#pragma once

#include <memory>

#include "game/actors/splines/SplineEvaluateSystem.h"

namespace fernwick {

class SplineContainer;

/// One point that travels the first path of a container at `maxSpeed`, evaluated by the `SplineEvaluateSystem` while
/// it is active. Deactivated, it keeps its progress and takes it up again when it is activated.
class SplinePoint final : public Component, public IStaticListElement {
public:
    static void Describe(Schema<SplinePoint>& schema);

    /// Needs a container with at least one path. Does not activate the point.
    void Initialize(SplineContainer& splineContainer, float offset, float xOffset);
    void Reinitialize(float offset, float xOffset);
    void Activate();
    void Deactivate();

    bool IsRegistered() const { return _registered; }
    bool IsValid();
    Vec3 LastValidPosition();
    Quat LastValidQuaternion();
    Pose LastValidTransform();
    /// True from 0.99 of a single pass on.
    bool IsCompleted();
    float LastNormalizedTime() const { return _lastNormalizedTime; }
    float LastElapsedTime() const { return _lastElapsedTime; }
    NativeSplinePointData NativeData();
    const std::shared_ptr<const fernwick::NativeSpline>& NativeSpline() const { return _nativeSpline; }
    float Duration() const { return _duration; }

    void Dispose();

private:
    void Inject(Container& services) override;
    void OnDisable() override { Deactivate(); }
    void OnDestroy() override;
    void Refresh();

    bool _debug = false;
    LoopMode loopMode = LoopMode::Once;
    EasingMode easingMode = EasingMode::None;
    AlignmentMode alignmentMode = AlignmentMode::None;
    float maxSpeed = 2;  ///< Metres per second.

    Ref<SplineEvaluateSystem> _splineEvaluateSystem;
    bool _registered = false;
    std::shared_ptr<const fernwick::NativeSpline> _nativeSpline;
    Ref<SplineContainer> _container;
    float _offset = 0;
    float _xOffset = 0;
    float _duration = 0;
    Vec3 _lastValidPosition{0, 0, 0};
    Quat _lastValidRotation = IdentityRotation;
    float _lastElapsedTime = 0;
    float _lastNormalizedTime = 0;
};

}  // namespace fernwick

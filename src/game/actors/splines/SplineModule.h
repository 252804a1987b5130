#pragma once

#include "game/actors/framework/ActorModule.h"
#include "game/actors/splines/SplinePoint.h"

namespace fernwick {

class AnimatorModule;
class SplineContainer;

/// Ties an actor to a spline point: places it on a path with a small sideways offset of its own, starts and stops
/// it, and reads where it has got to.
class SplineModule final : public ActorModule {
public:
    static void Describe(Schema<SplineModule>& schema);

    void InitializeModule() override {}
    void InitializeXOffset();
    void InitializeSpline(SplineContainer& splineContainer, float offset);
    void ReinitializeSpline(float offset);
    void Activate();
    void Deactivate();

    bool IsInitialized() const { return _isInitialized; }
    float XAxisOffset() const { return _xAxisOffset; }
    bool IsValid() { return _splinePoint->IsValid(); }
    Vec3 Position() { return _splinePoint->LastValidPosition(); }
    Quat Rotation() { return _splinePoint->LastValidQuaternion(); }
    float LastNormalizedTime() const { return _splinePoint->LastNormalizedTime(); }
    Pose GetTargetTransform() { return _splinePoint->LastValidTransform(); }
    SplinePoint& Point() const { return *_splinePoint; }

    /// The nearest point of the path to the actor; false when it has none.
    bool GetClosestPointOnSpline(Vec3& pos, float& t) const;
    /// The same from somewhere within `randomRadius` of the actor, moved out to the actor's own lane.
    bool GetClosestPointOnSpline(float randomRadius, Vec3& pos, float& t) const;
    /// The hundredth of the path that comes nearest to a point in the path's own space; the first on a tie.
    static float GetNearestTime(const engine::Spline& spline, Vec3 worldPosition);

private:
    void Inject(Container& services) override;
    Vec3 ActorPosition() const;

    Ref<SplineContainer> _splineContainer;
    Ref<SplinePoint> _splinePoint;
    Vec2 _xAxisOffsetRnd{-0.25f, 0.25f};  ///< Metres.
    float _xAxisOffset = 0;
    bool _isXAxisOffsetInitialized = false;
    Ref<AnimatorModule> _animatorModule;
    bool _isInitialized = false;
};

}  // namespace fernwick

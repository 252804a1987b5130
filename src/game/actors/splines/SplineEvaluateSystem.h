#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/jobs/JobHandle.h"
#include "game/actors/splines/NativeSpline.h"
#include "game/core/collections/StaticList.h"
#include "game/core/jobs/UltimateJobManager.h"

namespace fernwick {

class SplinePoint;

/// How a walker is turned along its path.
enum class AlignmentMode : int32_t { None = 0, SplineElement = 1, SplineObject = 2, World = 3 };

/// What the evaluation knows of one spline point.
struct NativeSplinePointData {
    int32_t Index = 0;
    bool IsValid = false;  ///< Evaluated at least once.
    std::shared_ptr<const NativeSpline> Spline;
    Vec3 Position{0, 0, 0};
    Quat Rotation{0, 0, 0, 0};  ///< All zero until the first evaluation.
    float ElapsedTime = 0;      ///< Seconds.
    float NormalizedTime = 0;
    float Duration = 0;  ///< Seconds for one pass.
    float Speed = 0;
    fernwick::EasingMode EasingMode = fernwick::EasingMode::None;
    fernwick::LoopMode LoopMode = fernwick::LoopMode::Once;
    float Offset = 0;   ///< Added to the progress, in shares of the path.
    float XOffset = 0;  ///< Metres to the right of the path.
    SplineAxis ObjectForwardAxis = SplineAxis::X;
    SplineAxis ObjectUpAxis = SplineAxis::Y;
    fernwick::AlignmentMode AlignmentMode = fernwick::AlignmentMode::None;
};

/// Advances every spline point in one job a frame, on a worker, from the records that it keeps in step with its list.
/// Points join and leave in batches, at the start of the next frame's job.
class SplineEvaluateSystem final : public Component, public IJobManageable {
public:
    enum class ElementOperationType : int32_t { Add = 0, Remove = 1 };

    static void Describe(Schema<SplineEvaluateSystem>& schema) { schema.NoSettings(); }
    ~SplineEvaluateSystem() override { Dispose(); }

    void Register(SplinePoint& splinePoint, LoopMode loopMode, EasingMode easingMode, float duration, float speed,
                  float offset, float xOffset, SplineAxis objectForward, SplineAxis objectUp,
                  AlignmentMode alignmentMode, float lastElapsedTime, float lastNormalizedTime);
    void Unregister(SplinePoint& splinePoint);
    /// Takes a point out at once, change and all; for a point that is about to be destroyed.
    void Forget(SplinePoint& splinePoint);

    /// A zero record while any change waits or once the system is gone. Waits for a running evaluation.
    NativeSplinePointData GetNativeData(int elementIndex);
    /// The point's own record whenever it is in the list, changes pending or not.
    std::optional<NativeSplinePointData> RecordOf(const SplinePoint& splinePoint);
    int Count() const { return _elements.Length(); }

    JobHandle ScheduleJob() override;
    /// Waits for the running evaluation, if any.
    void CompleteJob();
    void Dispose();

private:
    struct ElementChange {
        ElementOperationType OperationType = ElementOperationType::Add;
        int32_t Index = 0;
        Ref<fernwick::SplinePoint> SplinePoint;
        NativeSplinePointData PointData;
    };

    void Inject(Container& services) override;
    void Awake() override;
    void OnDestroy() override;
    void Queue(ElementChange change);
    void ApplyChanges();

    StaticList<SplinePoint> _elements{100};
    std::vector<NativeSplinePointData> _nativeData;
    std::vector<ElementChange> _elementChanges;
    Ref<UltimateJobManager> _jobManager;
    JobHandle _job;
    bool _markedForDestroy = false;
};

/// Moves one record on by a frame.
struct EvaluateSplinesJob {
    std::vector<NativeSplinePointData>* SplinePoints = nullptr;
    float DeltaTime = 0;

    static Vec3 CubicBezier(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t);
    static void Evaluate(NativeSplinePointData& point, float deltaTime);
    void Run() const;
};

}  // namespace fernwick

/*
 * Keeps a list of spline points beside a vector of records, where a point's list index is also its
 * record's index. Joining and leaving are queued, then applied in ScheduleJob just before a job
 * advances the clocks and computes the poses. The job works on the record vector itself, so
 * methods that read, move or free records wait for it first. Forget bypasses the queue and removes
 * a point at once.
 */
#include "game/actors/splines/SplineEvaluateSystem.h"

#include <algorithm>
#include <stdexcept>

#include "engine/jobs/Jobs.h"
#include "game/actors/splines/SplinePoint.h"

namespace fernwick {
namespace {

constexpr int StartCapacity = 100;
constexpr int ChangesCapacity = 256;

/// Changes are applied from the back: all removals first, the highest index first, then the additions, lowest first.
bool ComesBefore(int aType, int aIndex, int bType, int bIndex) {
    if (aType != bType) return aType < bType;
    // With removals at 2 and 5 and one addition, the queue reads addition, 2, 5, and is emptied as
    // 5, 2, addition.
    return aType == 1 ? aIndex < bIndex : aIndex > bIndex;
}

}  // namespace

void SplineEvaluateSystem::Inject(Container& services) {
    services.Fill(_jobManager);
    Log::Info("Constructed");
}

void SplineEvaluateSystem::Awake() {
    _nativeData.reserve(StartCapacity);
    _elementChanges.reserve(ChangesCapacity);
    if (_jobManager) _jobManager->Register(*this);
}

// Leaves the job manager first, then marks the system as gone so that later calls do not touch the
// records, which Dispose frees once the job has ended.
void SplineEvaluateSystem::OnDestroy() {
    if (_jobManager) _jobManager->Unregister(*this);
    _markedForDestroy = true;
    Dispose();
}

void SplineEvaluateSystem::Register(SplinePoint& splinePoint, LoopMode loopMode, EasingMode easingMode, float duration,
                                    float speed, float offset, float xOffset, SplineAxis objectForward,
                                    SplineAxis objectUp, AlignmentMode alignmentMode, float lastElapsedTime,
                                    float lastNormalizedTime) {
    // A point that leaves and comes back within a frame simply stays, with its record.
    const auto leaving = std::ranges::find_if(_elementChanges, [&](const ElementChange& change) {
        return change.OperationType == ElementOperationType::Remove && change.SplinePoint.Get() == &splinePoint;
    });
    // The arguments of this call are dropped here: the kept record goes on with its own clock and
    // settings.
    if (leaving != _elementChanges.end()) {
        _elementChanges.erase(leaving);
        return;
    }
    NativeSplinePointData data;
    // The record shares ownership of the spline, so the curves stay alive while a worker reads
    // them.
    data.Spline = splinePoint.NativeSpline();
    data.ElapsedTime = lastElapsedTime;
    data.NormalizedTime = lastNormalizedTime;
    data.Duration = duration;
    data.Speed = speed;
    data.EasingMode = easingMode;
    data.LoopMode = loopMode;
    data.Offset = offset;
    data.XOffset = xOffset;
    data.ObjectForwardAxis = objectForward;
    data.ObjectUpAxis = objectUp;
    data.AlignmentMode = alignmentMode;
    Queue({ElementOperationType::Add, splinePoint.ElementIndex(), splinePoint, std::move(data)});
}

void SplineEvaluateSystem::Unregister(SplinePoint& splinePoint) {
    // One that came and goes within a frame never joins.
    const auto joining = std::ranges::find_if(_elementChanges, [&](const ElementChange& change) {
        return change.OperationType == ElementOperationType::Add && change.SplinePoint.Get() == &splinePoint;
    });
    if (joining != _elementChanges.end()) {
        _elementChanges.erase(joining);
        return;
    }
    Queue({ElementOperationType::Remove, splinePoint.ElementIndex(), splinePoint, {}});
}

// Queued changes go first, or a later frame would still find this point among them. The job must
// then finish before the records are reordered.
void SplineEvaluateSystem::Forget(SplinePoint& splinePoint) {
    std::erase_if(_elementChanges,
                  [&](const ElementChange& change) { return change.SplinePoint.Get() == &splinePoint; });
    if (!splinePoint.AddedToList()) return;
    CompleteJob();
    const int index = _elements.RemoveSwapBack(splinePoint);
    if (_markedForDestroy || index < 0 || index >= static_cast<int>(_nativeData.size())) return;
    RemoveAtSwapBack(_nativeData, index);
    // The last record has moved into the gap and must learn its new place: removing 1 of 0 to 3
    // puts record 3 at index 1. If the last one was removed, nothing moved.
    if (index < static_cast<int>(_nativeData.size())) _nativeData[index].Index = index;
}

void SplineEvaluateSystem::Queue(ElementChange change) {
    const auto at =
        std::ranges::lower_bound(_elementChanges, change, [](const ElementChange& a, const ElementChange& b) {
            return ComesBefore(static_cast<int>(a.OperationType), a.Index, static_cast<int>(b.OperationType), b.Index);
        });
    _elementChanges.insert(at, std::move(change));
}

NativeSplinePointData SplineEvaluateSystem::GetNativeData(int elementIndex) {
    // While changes wait, an index may soon mean another point, so no record is given out. This
    // comes before the range check, so a bad index throws only when the queue is empty.
    if (_markedForDestroy || !_elementChanges.empty()) return {};
    if (elementIndex < 0 || elementIndex >= static_cast<int>(_nativeData.size())) {
        throw std::out_of_range(fmt::format("No spline point {} among {}", elementIndex, _nativeData.size()));
    }
    CompleteJob();
    return _nativeData[elementIndex];
}

std::optional<NativeSplinePointData> SplineEvaluateSystem::RecordOf(const SplinePoint& splinePoint) {
    if (_markedForDestroy || !splinePoint.AddedToList()) return std::nullopt;
    CompleteJob();
    // Needs no range check as long as list and records change together, as they do in ApplyChanges
    // and Forget.
    return _nativeData[splinePoint.ElementIndex()];
}

// The caller must have completed the job, since records are added and moved here. An addition
// whose point is gone or already listed is skipped.
void SplineEvaluateSystem::ApplyChanges() {
    while (!_elementChanges.empty()) {
        ElementChange change = std::move(_elementChanges.back());
        _elementChanges.pop_back();
        SplinePoint* point = change.SplinePoint.Get();
        if (change.OperationType == ElementOperationType::Add) {
            if (!point || point->AddedToList()) continue;
            _elements.Add(*point);
            // Read after the point has joined the list, because the index queued with the change
            // dates from before that.
            change.PointData.Index = point->ElementIndex();
            _nativeData.push_back(std::move(change.PointData));
        } else if (point) {
            const int index = _elements.RemoveSwapBack(*point);
            if (index < 0 || _markedForDestroy) continue;
            RemoveAtSwapBack(_nativeData, index);
            if (index < static_cast<int>(_nativeData.size())) _nativeData[index].Index = index;
        }
    }
}

// The order matters: the last job ends before changes can reallocate the vector, and the new job
// starts on the settled records. With no records an empty handle is returned.
JobHandle SplineEvaluateSystem::ScheduleJob() {
    if (_markedForDestroy) return {};
    CompleteJob();
    ApplyChanges();
    if (_nativeData.empty()) return {};
    _job = Jobs::Schedule(EvaluateSplinesJob{&_nativeData, Time::DeltaTime()});
    return _job;
}

void SplineEvaluateSystem::CompleteJob() {
    // The handle is emptied before the wait, so calling this again without a new job does nothing.
    if (!_job.IsEmpty()) std::exchange(_job, {}).Complete();
}

void SplineEvaluateSystem::Dispose() {
    CompleteJob();
    _nativeData.clear();
    _nativeData.shrink_to_fit();
}

// The four weights add up to 1, so the result is a blend of the points: at t = 0.5 they are 1/8,
// 3/8, 3/8 and 1/8.
Vec3 EvaluateSplinesJob::CubicBezier(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    const float u = 1 - t;
    return u * u * u * p0 + 3 * t * u * u * p1 + 3 * t * t * u * p2 + t * t * t * p3;
}

void EvaluateSplinesJob::Evaluate(NativeSplinePointData& point, float deltaTime) {
    point.ElapsedTime += deltaTime;
    point.NormalizedTime =
        NormalizedSplineTime(point.ElapsedTime, point.Duration, point.NormalizedTime, point.EasingMode, point.LoopMode);
    Vec3 position = point.Position;
    Vec3 tangent{0, 0, 0};
    if (point.Spline && !point.Spline->curves.empty()) {
        // The offset shifts only the place that is sampled; the stored normalised time stays
        // without it.
        const auto [curve, parameter] = point.Spline->CurveAt(WrapPathShare(point.NormalizedTime + point.Offset));
        const engine::Bezier& bezier = point.Spline->curves[curve];
        const float s = Clamp01(parameter);
        position = CubicBezier(bezier.start, bezier.startControl, bezier.endControl, bezier.end, s);
        // The derivative of the same cubic, gathered by point. At s = 0 it is 3 * (startControl -
        // start), so a control point lying on its start gives no direction there.
        tangent = -3 * (1 - s) * (1 - s) * bezier.start + (9 * s * s - 12 * s + 3) * bezier.startControl +
                  (6 * s - 9 * s * s) * bezier.endControl + 3 * s * s * bezier.end;
    }
    // With no direction of travel the point keeps the way it faced.
    if (!IsZero(tangent)) {
        point.Rotation = LookRotation(Normalized(tangent), Vector::Up);
    } else if (point.Rotation == QuatXyzw(0, 0, 0, 0)) {
        point.Rotation = IdentityRotation;
    }
    point.IsValid = true;
    // The sideways shift uses the rotation just computed, so it follows the path through its
    // bends.
    point.Position = position + point.Rotation * Vec3(1, 0, 0) * point.XOffset;
}

void EvaluateSplinesJob::Run() const {
    for (NativeSplinePointData& point : *SplinePoints) Evaluate(point, DeltaTime);
}

}  // namespace fernwick

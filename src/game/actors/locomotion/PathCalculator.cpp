#include "game/actors/locomotion/PathCalculator.h"

#include "engine/base/Geometry.h"
#include "engine/navigation/AvoidanceAgent.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/locomotion/PathfindingJob.h"
#include "game/core/utilities/GeometryUtilities.h"

namespace fernwick {

void PathCalculator::Describe(Schema<PathCalculator>& schema) {
    schema.Extends<PathfindingEntity>()
        .Field("targetDistance", &PathCalculator::_targetDistance)
        .Field("rvoController", &PathCalculator::_rvoController);
}

namespace {
/// A walk across the club turns a handful of corners: room for them is made as the walker comes in, rather than on
/// the first errand of an evening, such as a run from a fire.
constexpr size_t CornersKept = 16;
/// Metres from a corner within which a walker steering from corner to corner has come to it.
constexpr float CornerReached = 0.1f;
}  // namespace

void PathCalculator::Inject(Container& services) {
    services.Fill(_animatorModule);
    _path.points.reserve(CornersKept);
}

void PathCalculator::RebuildPath(Vec3 targetPoint, std::function<void()> onComplete) {
    _isSeekerReady = false;
    _target = targetPoint;
    CancelPendingPath();
    _pendingOnComplete = std::move(onComplete);
    const uint64_t request = ++_pendingRequest;
    _pendingPath = Navigation::RequestPath(this, RootPosition(), targetPoint,
                                           [this, request](const NavPath& path) { OnPathComplete(request, path); });
}

void PathCalculator::RebuildPathAround(Vec3 targetPoint, std::span<const NavDisc> discs) {
    CancelPendingPath();
    _target = targetPoint;
    OnPathComplete(_pendingRequest, Navigation::FindPathAround(RootPosition(), targetPoint, discs));
}

void PathCalculator::CancelPendingPath() {
    if (!_pendingPath.IsPending()) return;
    _pendingPath.Cancel();
    _pendingPath = {};
    _pendingOnComplete = {};
    ++_pendingRequest;
}

// Copied over the last path, whose room for corners serves again.
void PathCalculator::OnPathComplete(uint64_t request, const NavPath& path) {
    if (request != _pendingRequest) return;
    _pendingPath = {};
    _path = path;
    _hasPath = true;
    _hasLookAhead = false;
    _isSeekerReady = true;
    if (auto onComplete = std::exchange(_pendingOnComplete, {})) onComplete();
}

bool PathCalculator::IsPathReachable(float threshold) const {
    if (!_hasPath || _path.Failed() || _path.points.empty()) return false;
    return Distance(_path.points.back(), _target) <= threshold;
}

Vec3 PathCalculator::Calculate() const { return _hasPath ? GetAvangardPoint() : Flat(RootPosition()); }

Vec3 PathCalculator::CornerInSight() const {
    if (!_hasPath || _path.points.empty()) return Flat(RootPosition());
    const Vec3 root = RootPosition();
    // The stretch that the walker is on was found on the path held before, for a step after a new one comes.
    size_t corner = std::min(size_t(Max(GetNearestSegmentIndex(), 0)) + 1, _path.points.size() - 1);
    // Steered at a corner that it has come to, it would stand on it; it goes on to the next once that is in sight.
    // Only then: the corners of a way round those who stand about are there for them, whom the ground does not know.
    while (corner + 1 < _path.points.size() && FlatDistance(root, _path.points[corner]) < CornerReached &&
           Navigation::IsStraightWalk(root, _path.points[corner + 1]))
        ++corner;
    return _path.points[corner];
}

bool PathCalculator::GetPathPoints(std::span<const Vec3>& points) const {
    points = _hasPath ? std::span<const Vec3>(_path.points) : std::span<const Vec3>();
    return _hasPath;
}

void PathCalculator::OnDisable() {
    PathfindingEntity::OnDisable();
    CancelPendingPath();
    _hasPath = false;
    _path.points.clear();
    _isSeekerReady = false;
}

Vec3 PathCalculator::RootPosition() const { return _animatorModule->Root().Position(); }

Vec3 PathCalculator::FindNearestPointOnPath(std::span<const Vec3> path, Vec3 point, int& nearestSegmentIndex) {
    nearestSegmentIndex = 0;
    if (path.size() < 2) return path.empty() ? point : path[0];
    float best = Infinity;
    Vec3 nearest = path[0];
    for (int i = 0; i + 1 < int(path.size()); ++i) {
        float along = 0;
        const Vec3 candidate = Utilities::NearestPointOnFiniteLine(path[i], path[i + 1], point, along);
        const float distance = DistanceSquared(point, candidate);
        if (distance < best) {
            best = distance;
            nearest = candidate;
            nearestSegmentIndex = i;
        }
    }
    return nearest;
}

Vec3 PathCalculator::FindPointAhead(std::span<const Vec3> path, int startIndex, Vec3 startPoint, float distanceAhead) {
    if (path.size() < 2) return path.empty() ? startPoint : path[0];
    return PathfindingJob::FindPointAhead(path, startIndex, startPoint, distanceAhead);
}

}  // namespace fernwick

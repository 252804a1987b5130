#pragma once

#include <functional>

#include "engine/navigation/Navigation.h"
#include "game/actors/locomotion/PathfindingEntity.h"

namespace engine {
class AvoidanceAgent;
}

namespace fernwick {

class AnimatorModule;

/// A walker's paths: asks for them, drops the one superseded, keeps the latest answer, and says where to steer now,
/// which is a point `targetDistance` further along the path than the walker.
class PathCalculator final : public PathfindingEntity {
public:
    static void Describe(Schema<PathCalculator>& schema);

    /// Asks for a path from where the actor stands; the one still being looked for is dropped. `onComplete` is
    /// called once the answer is in, whether or not a way was found.
    void RebuildPath(Vec3 targetPoint, std::function<void()> onComplete = {});
    void CancelPendingPath();
    /// A path at once that keeps out of the discs, round them where it must (see `NavMesh::FindPathAround`); the one
    /// still being looked for is dropped.
    void RebuildPathAround(Vec3 targetPoint, std::span<const NavDisc> discs);

    bool HasPath() const { return _hasPath; }
    /// The answer to the latest request is in.
    bool IsPathReady() const { return _hasPath && _isSeekerReady; }
    /// The look-ahead point has been worked out on the path held now.
    bool HasLookAhead() const { return _hasPath && _hasLookAhead; }
    /// The path found ends within `threshold` of what was asked for.
    bool IsPathReachable(float threshold) const;
    /// Where to steer: the look-ahead point while a path is held, else where the actor stands.
    Vec3 Calculate() const;
    /// The corner of the path that the walker comes to next, or the one after it once it has come to that one and can
    /// walk on to the next in a straight line over the ground; where the actor stands without a path.
    Vec3 CornerInSight() const;
    const Ref<AvoidanceAgent>& RvoController() const { return _rvoController; }

    bool GetPathPoints(std::span<const Vec3>& points) const override;
    Vec3 GetPosition() const override { return Flat(RootPosition()); }
    Vec3 GetTarget() const override { return Flat(_target); }
    float GetTargetDistance() const override { return _targetDistance; }
    int GetPathLength() const override { return _hasPath ? int(_path.points.size()) + 1 : 0; }
    /// Paths are plain values here, so nobody else holds a claim on them.
    void ReleasePathClaim() override {}
    void OnPathfindingComplete() override { _hasLookAhead = true; }

    /// The look-along steps for any list of points. A list of one point gives that point, an empty one `point`.
    static Vec3 FindNearestPointOnPath(std::span<const Vec3> path, Vec3 point, int& nearestSegmentIndex);
    static Vec3 FindPointAhead(std::span<const Vec3> path, int startIndex, Vec3 startPoint, float distanceAhead);

private:
    void Inject(Container& services) override;
    void OnDisable() override;
    void OnPathComplete(uint64_t request, const NavPath& path);
    Vec3 RootPosition() const;

    float _targetDistance = 1;  ///< Metres along the path between the walker and where it steers.
    Ref<AvoidanceAgent> _rvoController;

    Ref<AnimatorModule> _animatorModule;
    /// Kept with its room for corners when there is none, for the next.
    NavPath _path;
    bool _hasPath = false;
    PathRequest _pendingPath;
    uint64_t _pendingRequest = 0;  ///< Counts the requests, so that a stale answer is known.
    std::function<void()> _pendingOnComplete;
    Vec3 _target;
    bool _isSeekerReady = false;
    bool _hasLookAhead = false;
};

}  // namespace fernwick

#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavPath.h"

class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

/// Which walkable points a search may answer with.
struct NavConstraint {
    float maxDistance = 100.0f;  ///< Metres from the point asked about.
    unsigned maxPenalty = std::numeric_limits<unsigned>::max();
    std::optional<int> region;
};

/// A point on the walkable ground.
struct NavPoint {
    Vec3 position;
    int region = 0;  ///< Two points have the same region exactly when one can walk between them.
    unsigned penalty = 0;
    int polygon = 0;
};

/// A piece of the edge of the walkable ground, which lies to the right of it when seen from above.
struct NavWall {
    Vec3 from, to;
};

/// A round place on the floor that a walk must keep out of, such as somebody standing there: `radius` is theirs and
/// the walker's together.
struct NavDisc {
    Vec3 centre;
    float radius = 0;
};

/// The walkable ground and the searches over it. It can be built on any thread, and used by one at a time.
class NavMesh {
public:
    /// Throws when the settings make no sense or the geometry is too large.
    explicit NavMesh(const NavMeshSource& source);

    std::optional<NavPoint> Nearest(Vec3 point, const NavConstraint& constraint = {}) const;
    NavPath FindPath(Vec3 start, Vec3 goal) const;
    /// The same, written over `path`, whose room for corners is kept for the next search.
    void FindPath(Vec3 start, Vec3 goal, NavPath& path) const;
    /// As `FindPath`, but the way keeps out of the discs, going round them where it must. Discs that hold the goal
    /// are left out, and a walker that starts inside one may walk out of it. With no way round, the plain path.
    NavPath FindPathAround(Vec3 start, Vec3 goal, std::span<const NavDisc> discs) const;

    /// Whether one can walk in a straight line from the walkable point nearest `from` to `to` without leaving the
    /// ground; false where there is no ground near `from`.
    bool IsStraightWalk(Vec3 from, Vec3 to) const;

    /// Metres within which `WallsNear` is sure to hold every wall.
    static constexpr float WallReach = 2.0f;

    std::span<const NavWall> Walls() const { return _walls; }
    /// Every wall that comes within `WallReach` of the point on the floor, and perhaps a few more, in the order of
    /// `Walls()`.
    std::span<const NavWall> WallsNear(Vec3 point) const;
    int RegionCount() const { return _regionCount; }

private:
    struct Polygon {
        unsigned ref = 0;
        Vec3 min, max;
        int region = -1;
        unsigned penalty = 0;
    };

    void IndexPolygons();
    void IndexWalls();
    void FloodRegion(int seed, int region);
    void Connect(const NavPoint& from, const NavPoint& to, NavPath& path) const;
    /// Whether one can walk straight from `from` to `to` without leaving the ground.
    bool IsStraightWalk(const NavPoint& from, Vec3 to) const;

    NavPolygons _ground;
    std::shared_ptr<dtNavMeshQuery> _query;
    std::shared_ptr<dtQueryFilter> _filter;
    std::vector<Polygon> _polygons;
    std::vector<NavWall> _walls;
    /// The walls near each square of a grid over the floor, square by square: walkers ask for them every frame.
    Vec2 _wallGridOrigin{0};
    Vec2i _wallGridSize{0};
    std::vector<NavWall> _wallsByCell;
    std::vector<uint32_t> _wallCellStarts;  ///< One more than there are squares.
    int _regionCount = 0;
};

}  // namespace engine

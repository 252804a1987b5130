/*
 * Turns the builder's polygons into searchable ground and answers questions about it. The
 * constructor lists the polygons with their boxes, gathers the edges without a neighbour as walls,
 * sorts those into a floor grid and then numbers the connected regions; the later steps read the
 * lists that the first one fills. Nearest snaps a point to the ground, and the path searches pass
 * such points to Connect, which gets a corridor of polygons from Detour and then its corners.
 * FindPathAround adds a search of its own on top of the plain path and straight raycasts. All of
 * them share one Detour query object, whose working memory even the const methods overwrite.
 */
#include "engine/navigation/NavMesh.h"

#include <algorithm>
#include <array>

#include <recastnavigation/DetourNavMeshQuery.h>

#include "engine/base/Geometry.h"

namespace engine {
namespace {

// When a search runs out of nodes, Detour returns the best way so far, which Connect reports as
// Partial.
constexpr int MaxSearchNodes = 4096;
// Polygons in one corridor. A longer way is cut off here and also ends as Partial.
constexpr int MaxCorridor = 512;
constexpr int MaxCorners = 128;
constexpr float BumpMargin = 0.25f;  // Metres by which the ground may stray from a polygon's corners.
constexpr float WallCell = 2 * NavMesh::WallReach;

constexpr float DiscMargin = 0.1f;   // Metres by which a way round keeps further out than the discs ask.
constexpr int PointsRoundADisc = 8;  // Corners of the polygon round each disc that a way round may turn at.

/// Whether walking from `from` to `to` enters the disc; one who starts inside it may only walk away from its centre.
bool Enters(Vec3 from, Vec3 to, const NavDisc& disc) {
    // Both tests use the widened radius, so a way that passes them keeps the margin as well.
    const float radius = disc.radius + DiscMargin;
    // From inside, only the direction counts. At 0.2 m east of the centre, a walk 0.8 m further
    // east gives 0.8 * -0.2 < 0 and is allowed; one to the west gives a positive product and
    // enters.
    if (FlatDistance(from, disc.centre) < radius) return Dot(Flat(to - from), Flat(disc.centre - from)) > 0;
    return FlatDistance(ClosestPointOnSegment(Flat(disc.centre), Flat(from), Flat(to)), Flat(disc.centre)) < radius;
}

bool EntersAny(Vec3 from, Vec3 to, std::span<const NavDisc> discs) {
    return std::ranges::any_of(discs, [&](const NavDisc& disc) { return Enters(from, to, disc); });
}

bool EntersAny(std::span<const Vec3> path, std::span<const NavDisc> discs) {
    for (size_t i = 1; i < path.size(); ++i) {
        if (EntersAny(path[i - 1], path[i], discs)) return true;
    }
    return false;
}

// The builder makes the mesh from a single block of data, so tile 0 holds all of it.
const dtMeshTile& TileOf(const dtNavMesh& mesh) { return *mesh.getTile(0); }

// The corner number wraps round, so a caller may ask for the end of the last edge as `edge + 1`:
// corner 4 of a square is its corner 0.
Vec3 Corner(const dtMeshTile& tile, const dtPoly& polygon, int corner) {
    const float* point = &tile.verts[3 * polygon.verts[corner % polygon.vertCount]];
    return {point[0], point[1], point[2]};
}

}  // namespace

NavMesh::NavMesh(const NavMeshSource& source) : _ground(BuildNavPolygons(source)) {
    // With no mesh the lists stay empty, so Nearest finds nothing and the searches give up before
    // they touch the null query.
    if (!_ground.mesh) return;

    _query.reset(dtAllocNavMeshQuery(), dtFreeNavMeshQuery);
    if (dtStatusFailed(_query->init(_ground.mesh.get(), MaxSearchNodes))) throw std::bad_alloc();
    _filter = std::make_shared<dtQueryFilter>();
    // Detour multiplies each metre by its area's cost. Penalty 0 costs 1 and penalty 3 costs 4, so
    // avoiding one such metre is worth up to 3 extra metres elsewhere. Costs below 1 would make
    // the search's straight-line estimate too high.
    for (int area = 0; area < DT_MAX_AREAS; ++area) _filter->setAreaCost(area, 1.0f + _ground.areaPenalties[area]);

    IndexPolygons();
    IndexWalls();
    // Each polygon that no earlier flood has reached starts a region of its own, so regions are
    // numbered from 0 without gaps.
    for (int i = 0; i < std::ssize(_polygons); ++i) {
        if (_polygons[i].region < 0) FloodRegion(i, _regionCount++);
    }
}

// Keeps `_polygons` in the tile's order: FloodRegion and NavPoint::polygon use the same index for
// both.
void NavMesh::IndexPolygons() {
    const dtMeshTile& tile = TileOf(*_ground.mesh);
    const dtPolyRef firstRef = _ground.mesh->getPolyRefBase(&tile);
    for (int i = 0; i < tile.header->polyCount; ++i) {
        const dtPoly& source = tile.polys[i];
        Polygon& polygon = _polygons.emplace_back();
        polygon.ref = firstRef | dtPolyRef(i);
        polygon.penalty = _ground.areaPenalties[source.getArea()];
        polygon.min = polygon.max = Corner(tile, source, 0);
        for (int edge = 0; edge < source.vertCount; ++edge) {
            const Vec3 corner = Corner(tile, source, edge);
            // The true surface can bulge above or sink below the flat polygon. Without the margin,
            // Nearest could rule out a polygon by its box although its ground is close enough.
            polygon.min = Min(polygon.min, corner - Vec3(0, BumpMargin, 0));
            polygon.max = Max(polygon.max, corner + Vec3(0, BumpMargin, 0));
            // Detour stores a neighbour as its index plus one, so 0 means that the ground ends at
            // this edge.
            if (source.neis[edge] == 0) _walls.push_back({corner, Corner(tile, source, edge + 1)});
        }
    }
}

// Lays the walls out square by square in one array. Those of square i lie from
// `_wallCellStarts[i]` up to `_wallCellStarts[i + 1]`, which is why the starts begin with an extra
// 0.
void NavMesh::IndexWalls() {
    _wallCellStarts.assign(1, 0);
    if (_walls.empty()) return;
    Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const NavWall& wall : _walls) {
        low = Min(low, Min(Vec2(wall.from.x, wall.from.z), Vec2(wall.to.x, wall.to.z)));
        high = Max(high, Max(Vec2(wall.from.x, wall.from.z), Vec2(wall.to.x, wall.to.z)));
    }
    // The grid reaches beyond the outermost walls, so that a point still within reach of one falls
    // in a square.
    _wallGridOrigin = low - Vec2(WallReach);
    // Walls from 0 to 10 m give an origin of -2 and an upper end of 12; 14 / 4 is 3.5, so there
    // are 3 + 1 = 4 squares. The added one also covers an upper end that falls right on a border.
    _wallGridSize = Vec2i(glm::floor((high + Vec2(WallReach) - _wallGridOrigin) / WallCell)) + Vec2i(1);
    for (int z = 0; z < _wallGridSize.y; ++z) {
        for (int x = 0; x < _wallGridSize.x; ++x) {
            const Vec2 cellLow = _wallGridOrigin + Vec2(float(x), float(z)) * WallCell;
            const Vec2 cellHigh = cellLow + Vec2(WallCell);
            // A wall is copied into each square that its widened box touches, so a lookup needs to
            // read just one square.
            for (const NavWall& wall : _walls) {
                const Vec2 wallLow = Min(Vec2(wall.from.x, wall.from.z), Vec2(wall.to.x, wall.to.z)) - Vec2(WallReach);
                const Vec2 wallHigh = Max(Vec2(wall.from.x, wall.from.z), Vec2(wall.to.x, wall.to.z)) + Vec2(WallReach);
                const bool overlaps = wallLow.x <= cellHigh.x && wallHigh.x >= cellLow.x && wallLow.y <= cellHigh.y &&
                                      wallHigh.y >= cellLow.y;
                if (overlaps) _wallsByCell.push_back(wall);
            }
            _wallCellStarts.push_back(uint32_t(_wallsByCell.size()));
        }
    }
}

std::span<const NavWall> NavMesh::WallsNear(Vec3 point) const {
    const Vec2 place = glm::floor((Vec2(point.x, point.z) - _wallGridOrigin) / WallCell);
    // Beyond the grid, and for a point that is not a number, no wall is near.
    if (!(place.x >= 0 && place.y >= 0 && place.x < float(_wallGridSize.x) && place.y < float(_wallGridSize.y)))
        return {};
    // Converted only after the check, since turning a float that is out of range or not a number
    // into an int is undefined.
    const Vec2i cell(place);
    // Row by row, as IndexWalls filled them. With 4 squares to a row and the origin at -2, the
    // point (5, 9) is in column 1 of row 2, index 9.
    const size_t index = size_t(cell.y) * size_t(_wallGridSize.x) + size_t(cell.x);
    const uint32_t start = _wallCellStarts[index];
    return std::span(_wallsByCell).subspan(start, _wallCellStarts[index + 1] - start);
}

// Spreads over shared edges with a stack of its own instead of recursion. A polygon gets its
// region when it is pushed, not when it is popped, so none is pushed twice.
void NavMesh::FloodRegion(int seed, int region) {
    const dtMeshTile& tile = TileOf(*_ground.mesh);
    std::vector<int> open{seed};
    _polygons[seed].region = region;
    while (!open.empty()) {
        const dtPoly& polygon = tile.polys[open.back()];
        open.pop_back();
        for (int edge = 0; edge < polygon.vertCount; ++edge) {
            const int neighbour = polygon.neis[edge] - 1;
            if (neighbour < 0 || _polygons[neighbour].region >= 0) continue;
            _polygons[neighbour].region = region;
            open.push_back(neighbour);
        }
    }
}

// A level has a few hundred polygons. Going over their boxes is as quick as a tree, and unlike the library's own
// search it can filter by region and has no search box to outgrow.
std::optional<NavPoint> NavMesh::Nearest(Vec3 point, const NavConstraint& constraint) const {
    std::optional<NavPoint> nearest;
    // Shrinks with each find, so later boxes are ruled out sooner. The comparisons include
    // equality: ground at exactly `maxDistance` counts, and of two equally near polygons the later
    // one wins.
    float nearestSqr = constraint.maxDistance * constraint.maxDistance;
    for (int i = 0; i < std::ssize(_polygons); ++i) {
        const Polygon& polygon = _polygons[i];
        if (polygon.penalty > constraint.maxPenalty) continue;
        if (constraint.region && polygon.region != *constraint.region) continue;
        // No point of the polygon is nearer than its box, so this saves the exact query. Written
        // as a negation, it also skips everything for a point that is not a number.
        if (!(DistanceSquared(point, Clamp(point, polygon.min, polygon.max)) <= nearestSqr)) continue;

        Vec3 candidate;
        // Detour reads and writes three floats from the address of x, so Vec3 has to remain three
        // packed floats.
        if (dtStatusFailed(_query->closestPointOnPoly(polygon.ref, &point.x, &candidate.x, nullptr))) continue;
        if (const float distanceSqr = DistanceSquared(point, candidate); distanceSqr <= nearestSqr) {
            nearestSqr = distanceSqr;
            nearest = NavPoint{candidate, polygon.region, polygon.penalty, i};
        }
    }
    return nearest;
}

NavPath NavMesh::FindPath(Vec3 start, Vec3 goal) const {
    NavPath path;
    FindPath(start, goal, path);
    return path;
}

void NavMesh::FindPath(Vec3 start, Vec3 goal, NavPath& path) const {
    // Set first, because the early return here and those in Connect leave the path as it stands.
    path.status = PathStatus::Failed;
    path.points.clear();
    const std::optional<NavPoint> from = Nearest(start);
    const std::optional<NavPoint> to = Nearest(goal);
    if (!from || !to) return;
    if (from->region == to->region) return Connect(*from, *to, path);

    // Left to itself the search would flood the whole region, and stop at a polygon that only seems nearest.
    Connect(*from, Nearest(goal, {.region = from->region}).value_or(*from), path);
    // Connect may well call this way complete, since it only knows the substitute goal, not the
    // real one.
    if (!path.Failed()) path.status = PathStatus::Partial;
}

// A search over the corners of small polygons round the discs, joined where one can walk straight from one to the
// next; from each corner reached, the rest of the way is the plain path, if that keeps out of the discs.
NavPath NavMesh::FindPathAround(Vec3 start, Vec3 goal, std::span<const NavDisc> allDiscs) const {
    NavPath plain = FindPath(start, goal);
    std::vector<NavDisc> discs;
    for (const NavDisc& disc : allDiscs) {
        if (FlatDistance(disc.centre, goal) >= disc.radius) discs.push_back(disc);
    }
    if (plain.Failed() || !EntersAny(plain.points, discs)) return plain;

    struct Node {
        NavPoint point;
        float cost = std::numeric_limits<float>::infinity();
        int previous = -1;
        bool done = false;
    };
    const std::optional<NavPoint> from = Nearest(start);
    if (!from) return plain;
    std::vector<Node> nodes{{.point = *from, .cost = 0}};
    // The polygon's sides, not only its corners, keep the margin.
    const float cornerFactor = 1 / std::cos(Pi / PointsRoundADisc);
    for (const NavDisc& disc : discs) {
        // For a disc of 0.6 m the corners lie at 0.8 * 1.082 = 0.866 m, and the middles of the
        // sides at 0.8 m, clear of the 0.7 m that Enters tests.
        const float reach = (disc.radius + 2 * DiscMargin) * cornerFactor;
        for (int i = 0; i < PointsRoundADisc; ++i) {
            const float angle = 2 * Pi * float(i) / PointsRoundADisc;
            const Vec3 corner = disc.centre + Vec3(std::cos(angle), 0, std::sin(angle)) * reach;
            // Drops corners that fall into walls or off the ground. The corner takes its height
            // from the disc's centre and the limit counts height too, so the centres have to lie
            // on the floor.
            const std::optional<NavPoint> point = Nearest(corner, {.maxDistance = DiscMargin, .region = from->region});
            const auto inside = [&](const NavDisc& other) {
                return FlatDistance(point->position, other.centre) < other.radius + DiscMargin;
            };
            // `inside` reads the point, so the check that there is one must come first.
            if (point && !std::ranges::any_of(discs, inside)) nodes.push_back({.point = *point});
        }
    }

    float bestCost = std::numeric_limits<float>::infinity();
    int bestNode = -1;
    NavPath bestRest;
    while (true) {
        int next = -1;
        // Starting from the best whole way found, the scan passes over nodes that do not promise a
        // shorter one, and the loop ends when none does. Nodes not reached yet have an infinite
        // estimate and are never picked.
        float nextEstimate = bestCost;
        for (int i = 0; i < std::ssize(nodes); ++i) {
            const float estimate = nodes[i].cost + FlatDistance(nodes[i].point.position, goal);
            if (!nodes[i].done && estimate < nextEstimate) {
                next = i;
                nextEstimate = estimate;
            }
        }
        if (next < 0) break;
        Node& node = nodes[next];
        node.done = true;
        NavPath rest = next == 0 ? plain : FindPath(node.point.position, goal);
        if (!rest.Failed() && !EntersAny(rest.points, discs) && node.cost + rest.Length() < bestCost) {
            // The length has to be taken before the move, which empties `rest`.
            bestCost = node.cost + rest.Length();
            bestNode = next;
            bestRest = std::move(rest);
        }
        for (Node& other : nodes) {
            if (other.done) continue;
            const float cost = node.cost + Distance(node.point.position, other.point.position);
            // The cheap tests come first and the raycast last.
            if (cost >= other.cost || EntersAny(node.point.position, other.point.position, discs) ||
                !IsStraightWalk(node.point, other.point.position))
                continue;
            other.cost = cost;
            other.previous = next;
        }
    }
    if (bestNode < 0) return plain;

    NavPath path{bestRest.status, {}};
    for (int i = bestNode; i >= 0; i = nodes[i].previous) path.points.push_back(nodes[i].point.position);
    std::ranges::reverse(path.points);
    // The rest starts at the node that the chain ends with, so its first point is left out.
    path.points.insert(path.points.end(), bestRest.points.begin() + 1, bestRest.points.end());
    return path;
}

bool NavMesh::IsStraightWalk(Vec3 from, Vec3 to) const {
    const std::optional<NavPoint> start = Nearest(from);
    return start && IsStraightWalk(*start, to);
}

// Detour casts the ray over the floor plan from polygon to polygon and ignores the height of `to`.
// It sets `hit` to the largest float when the ray meets no wall.
bool NavMesh::IsStraightWalk(const NavPoint& from, Vec3 to) const {
    float hit = 0;
    Vec3 normal;
    int visited = 0;
    std::array<dtPolyRef, MaxCorridor> corridor;
    const dtStatus status = _query->raycast(_polygons[from.polygon].ref, &from.position.x, &to.x, _filter.get(), &hit,
                                            &normal.x, corridor.data(), &visited, MaxCorridor);
    return dtStatusSucceed(status) && hit == std::numeric_limits<float>::max();
}

// Into a path that the caller has cleared.
void NavMesh::Connect(const NavPoint& from, const NavPoint& to, NavPath& path) const {
    const dtPolyRef last = _polygons[to.polygon].ref;
    std::array<dtPolyRef, MaxCorridor> corridor;
    int length = 0;
    _query->findPath(_polygons[from.polygon].ref, last, &from.position.x, &to.position.x, _filter.get(),
                     corridor.data(), &length, MaxCorridor);
    if (length == 0) return;

    std::array<Vec3, MaxCorners> corners;
    int count = 0;
    const dtStatus status = _query->findStraightPath(&from.position.x, &to.position.x, corridor.data(), length,
                                                     &corners[0].x, nullptr, nullptr, &count, MaxCorners);
    if (count == 0) return;

    // The corridor can stop short of the goal's polygon, or the corners can outgrow their array;
    // either way the path ends early.
    const bool whole = corridor[length - 1] == last && !dtStatusDetail(status, DT_BUFFER_TOO_SMALL);
    path.status = whole ? PathStatus::Complete : PathStatus::Partial;
    path.points.assign(corners.begin(), corners.begin() + count);
    // Start and goal on the same spot give a single corner; doubling it keeps the promise of at
    // least two.
    if (count == 1) path.points.push_back(corners[0]);
}

}  // namespace engine

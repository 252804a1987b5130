/*
 * Samples triangles into voxels and traces the walkable ones into a Detour mesh. A Builder serves
 * one call and runs its steps in a fixed order, each working on what the one before left in the
 * members: bounds, compact heightfield, marked and eroded areas, polygons, packed mesh. A step
 * that fails throws through Require, and the owning pointers then free the Recast objects.
 * Recast's memory comes from the two voxel allocators, which are installed once, ahead of the
 * first build.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include <fmt/format.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>
#include <recastnavigation/RecastAlloc.h>
#include <sys/mman.h>

namespace engine {
namespace {

// With cells of 0.1 m this allows a little less than 400 x 400 m.
constexpr double MaxCells = 16e6;
constexpr float MaxEdgeLength = 3.0f;       // The search measures between edge midpoints, so long edges mislead it.
constexpr float MaxOutlineError = 1.1f;     // Cells.
constexpr int MergedRegionCells = 20 * 20;  // Smaller regions join a neighbour.
constexpr unsigned short WalkableFlag = 1;

template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

/// The voxels of a build take several megabytes, in blocks of tens of kilobytes, on whichever worker takes the job.
/// From the heap they would stay at the top of that worker's own, which keeps freed memory for good with the
/// software renderer's settings; so blocks of a page or more are mapped on their own and handed back as soon as they
/// are freed. Each block starts with its mapped length, or 0 when it came from the heap.
constexpr size_t BlockHeader = alignof(std::max_align_t);
// Compared with the length including the header.
constexpr size_t SmallestMapped = 4096;

void* AllocateVoxels(size_t size, rcAllocHint /*hint*/) {
    const size_t length = size + BlockHeader;
    void* block = nullptr;
    if (length >= SmallestMapped) {
        block = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        // mmap signals failure with MAP_FAILED, not null, while Recast expects null.
        if (block == MAP_FAILED) return nullptr;
    } else if (!(block = std::malloc(length))) {
        return nullptr;
    }
    *static_cast<size_t*>(block) = length >= SmallestMapped ? length : 0;
    // The header is as long as the strictest basic alignment, so the memory behind it is still
    // aligned for any ordinary type.
    return static_cast<std::byte*>(block) + BlockHeader;
}

// Takes only memory from AllocateVoxels, since it reads the header in front of it. The length
// there tells which way to free the block, and munmap needs it as well.
void FreeVoxels(void* memory) {
    if (!memory) return;
    void* block = static_cast<std::byte*>(memory) - BlockHeader;
    if (const size_t length = *static_cast<size_t*>(block)) {
        munmap(block, length);
    } else {
        std::free(block);
    }
}

void Require(bool succeeded, std::string_view problem) {
    if (!succeeded) throw std::runtime_error(fmt::format("Cannot build the navigation mesh: {}", problem));
}

class Builder {
public:
    explicit Builder(const NavMeshSource& source) : _source(source), _settings(source.settings) {}

    NavPolygons Build() {
        Measure();
        Voxelise();
        MarkZones();
        TracePolygons();
        // Detour refuses to pack a mesh without polygons, so ground on which nothing is walkable
        // must give null here rather than an error.
        return {_polygons->npolys > 0 ? Pack() : nullptr, std::move(_areaPenalties)};
    }

private:
    void Measure() {
        // Comes first, because the later checks and steps divide by these sizes.
        Require(_settings.cellSize > 0 && _settings.cellHeight > 0, "cells must have a size");
        // Needs at least one corner; BuildNavPolygons turns an empty source away.
        _min = _max = _source.triangles.front();
        for (const Vec3& corner : _source.triangles) {
            Require(IsFinite(corner), "a triangle is not finite");
            _min = Min(_min, corner);
            _max = Max(_max, corner);
        }
        const Vec3 size = _max - _min;
        // Recast keeps span heights in a few bits, so the height in cells is limited as well as
        // the floor area.
        Require(double(size.x) * size.z / (_settings.cellSize * _settings.cellSize) < MaxCells &&
                    size.y / _settings.cellHeight < RC_SPAN_MAX_HEIGHT,
                fmt::format("{:.0f} x {:.0f} x {:.0f} m is too large for its cells", size.x, size.y, size.z));
        // Headroom is rounded up so that nobody gets too little: 1.65 m in cells of 0.02 m is
        // 82.5, hence 83. The climb is rounded to the nearest cell, so that a quotient just under
        // 10 does not become 9.
        _headroomCells = int(std::ceil(_settings.agentHeight / _settings.cellHeight));
        _climbCells = int(std::lround(_settings.maxClimb / _settings.cellHeight));
    }

    void Voxelise() {
        int width = 0, depth = 0;
        rcCalcGridSize(&_min.x, &_max.x, _settings.cellSize, &width, &depth);
        const Owned<rcHeightfield> solid(rcAllocHeightfield(), rcFreeHeightField);
        Require(rcCreateHeightfield(&_context, *solid, width, depth, &_min.x, &_max.x, _settings.cellSize,
                                    _settings.cellHeight),
                "out of memory");

        const float flatness = std::cos(_settings.maxSlope * DegToRad);
        // Corners left over after the last full triangle are ignored.
        for (size_t i = 0; i + 2 < _source.triangles.size(); i += 3) {
            const Vec3 &a = _source.triangles[i], &b = _source.triangles[i + 1], &c = _source.triangles[i + 2];
            const Vec3 normal = Cross(b - a, c - a);
            // The normal's upward share is the cosine of the slope, about 0.766 at 40 degrees. The
            // absolute value accepts either winding, and multiplying by the length instead of
            // dividing makes a triangle without area compare 0 > 0, so it is not walkable.
            const bool walkable = std::abs(normal.y) > flatness * Length(normal);
            // Steep triangles go in too, since they still block the way and take up headroom.
            rcRasterizeTriangle(&_context, &a.x, &b.x, &c.x, walkable ? RC_WALKABLE_AREA : RC_NULL_AREA, *solid,
                                _climbCells);
        }
        // This pass makes low obstacles walkable, and the two after it only take ground away. Run
        // later, it could bring back what they removed.
        rcFilterLowHangingWalkableObstacles(&_context, _climbCells, *solid);
        rcFilterLedgeSpans(&_context, _headroomCells, _climbCells, *solid);
        rcFilterWalkableLowHeightSpans(&_context, _headroomCells, *solid);
        Require(rcBuildCompactHeightfield(&_context, _headroomCells, _climbCells, *solid, *_ground), "out of memory");
    }

    /// Blocked zones go in before the erosion, so that walkers keep their distance from them as from walls.
    void MarkZones() {
        for (const NavMeshZone& zone : _source.zones) {
            if (zone.blocked) Mark(zone, RC_NULL_AREA);
        }
        // The small deduction absorbs rounding: a quotient of 4.00001 stays 4 cells, while 4.5
        // still becomes 5.
        const int radiusCells = int(std::ceil(_settings.agentRadius / _settings.cellSize - 0.01f));
        Require(rcErodeWalkableArea(&_context, radiusCells, *_ground), "out of memory");
        // Marked after the erosion, which would not keep a distance from them anyway. Recast
        // leaves unwalkable cells alone, so a penalty cannot reopen blocked ground. Where such
        // zones overlap, the last in the list wins.
        for (const NavMeshZone& zone : _source.zones) {
            if (!zone.blocked) Mark(zone, AreaOf(zone.penalty));
        }
    }

    void Mark(const NavMeshZone& zone, unsigned char area) {
        rcMarkConvexPolyArea(&_context, &zone.footprint[0].x, int(zone.footprint.size()), zone.bottom, zone.top, area,
                             *_ground);
    }

    // Gives each different penalty an area number of its own, in order of appearance: 3, 5, 3
    // become areas 1, 2, 1. An entry of 0 means a free number, so penalty 0 is dealt with first
    // and uses the plain walkable area, whose entry stays 0.
    unsigned char AreaOf(unsigned penalty) {
        if (penalty == 0) return RC_WALKABLE_AREA;
        for (unsigned char area = 1; area < RC_WALKABLE_AREA; ++area) {
            if (_areaPenalties[area] == 0) _areaPenalties[area] = penalty;
            if (_areaPenalties[area] == penalty) return area;
        }
        Require(false, "the zones have too many different penalties");
        return RC_NULL_AREA;
    }

    void TracePolygons() {
        const float cell = _settings.cellSize;
        const Owned<rcContourSet> outlines(rcAllocContourSet(), rcFreeContourSet);
        // Each call feeds the next, and the chain stops at the first that fails. The sizes are in
        // cells: an island of 4 square metres is about 400 cells of 0.1 m.
        Require(
            rcBuildDistanceField(&_context, *_ground) &&
                rcBuildRegions(&_context, *_ground, 0, int(_settings.minIslandArea / (cell * cell)),
                               MergedRegionCells) &&
                rcBuildContours(&_context, *_ground, MaxOutlineError, int(MaxEdgeLength / cell), *outlines) &&
                rcBuildPolyMesh(&_context, *outlines, DT_VERTS_PER_POLYGON, *_polygons) &&
                rcBuildPolyMeshDetail(&_context, *_polygons, *_ground, 6 * cell, 2 * _settings.cellHeight, *_heights),
            "the ground is too intricate");
        // Detour's default filter passes over polygons without any flag, so without this no search
        // would find a way.
        std::fill_n(_polygons->flags, _polygons->npolys, WalkableFlag);
    }

    std::shared_ptr<dtNavMesh> Pack() {
        // Zeroed, so that the optional parts not set below, such as off-mesh links, count as
        // absent.
        dtNavMeshCreateParams params{};
        params.verts = _polygons->verts;
        params.vertCount = _polygons->nverts;
        params.polys = _polygons->polys;
        params.polyAreas = _polygons->areas;
        params.polyFlags = _polygons->flags;
        params.polyCount = _polygons->npolys;
        params.nvp = _polygons->nvp;
        params.detailMeshes = _heights->meshes;
        params.detailVerts = _heights->verts;
        params.detailVertsCount = _heights->nverts;
        params.detailTris = _heights->tris;
        params.detailTriCount = _heights->ntris;
        // These are in metres, unlike the cell counts that Recast was given.
        params.walkableHeight = _settings.agentHeight;
        params.walkableRadius = _settings.agentRadius;
        params.walkableClimb = _settings.maxClimb;
        rcVcopy(params.bmin, _polygons->bmin);
        rcVcopy(params.bmax, _polygons->bmax);
        params.cs = _settings.cellSize;
        params.ch = _settings.cellHeight;

        unsigned char* data = nullptr;
        int size = 0;
        Require(dtCreateNavMeshData(&params, &data, &size), "too many polygons");
        std::shared_ptr<dtNavMesh> mesh(dtAllocNavMesh(), dtFreeNavMesh);
        const bool accepted = dtStatusSucceed(mesh->init(data, size, DT_TILE_FREE_DATA));
        // The mesh owns the data only once init has succeeded. Before that it must be freed here,
        // ahead of the throw.
        if (!accepted) dtFree(data);
        Require(accepted, "out of memory");
        return mesh;
    }

    // References, so the source has to outlive the builder.
    const NavMeshSource& _source;
    const NavMeshSettings& _settings;
    rcContext _context{false};
    Vec3 _min, _max;
    int _headroomCells = 0;
    int _climbCells = 0;
    std::vector<unsigned> _areaPenalties = std::vector<unsigned>(DT_MAX_AREAS);
    Owned<rcCompactHeightfield> _ground{rcAllocCompactHeightfield(), rcFreeCompactHeightfield};
    Owned<rcPolyMesh> _polygons{rcAllocPolyMesh(), rcFreePolyMesh};
    Owned<rcPolyMeshDetail> _heights{rcAllocPolyMeshDetail(), rcFreePolyMeshDetail};
};

}  // namespace

NavPolygons BuildNavPolygons(const NavMeshSource& source) {
    // A block has to be freed by the partner of the function that allocated it, so the pair goes
    // in before Recast allocates anything here. A static local is initialised exactly once, even
    // when several threads start building together.
    static const bool mapped = (rcAllocSetCustom(AllocateVoxels, FreeVoxels), true);
    static_cast<void>(mapped);
    return source.triangles.empty() ? NavPolygons{} : Builder(source).Build();
}

}  // namespace engine

/*
 * Turns a signed field, negative inside, into an indexed mesh. Descend halves a cube of space down
 * to single cells near the surface, and VertexOf gives each mixed cell one vertex. AddQuad then
 * joins the four cells around every crossed edge that starts at a listed cell. Field samples are
 * cached by grid point, since neighbouring cells share corners, and _cells stays parallel to the
 * surface's points.
 */
#include "bake/geometry/SurfaceNets.h"

namespace bake {
namespace {

/// Blends and squashed shapes give only rough distances, so a block is skipped only when it is well clear.
constexpr float Caution = 1.4f;

Vec3i CornerOffset(int corner) { return {corner & 1, corner >> 1 & 1, corner >> 2}; }

/// One vertex in each cell that the surface passes through, and a quad across each cell edge that it crosses.
class SurfaceNets {
public:
    SurfaceNets(const Field& field, const Bounds& bounds, float cell) : _field(field), _cell(cell) {
        // A power of two, so that halving ends exactly at single cells. Bounds 10 cells long give
        // 10 + 4 = 14, rounded up to 16.
        _span = int(std::bit_ceil(unsigned(MaxComponent(bounds.Size()) / cell) + 4));
        _origin = bounds.center - Vec3(float(_span) / 2 * cell);
    }

    IndexedSurface Run() {
        Descend({0, 0, 0}, _span);
        // AddQuad may append cells through VertexOf, so the size is read afresh on each turn.
        for (size_t next = 0; next < _cells.size(); ++next) {
            for (int axis = 0; axis < 3; ++axis) AddQuad(_cells[next], axis);
        }
        return std::move(_surface);
    }

private:
    // The 8 keeps neighbours just below zero from going negative, and each axis has 20 bits before
    // it would run into the next.
    static uint64_t KeyOf(Vec3i at) { return uint64_t(at.x + 8) << 40 | uint64_t(at.y + 8) << 20 | uint64_t(at.z + 8); }
    Vec3 ToSpace(Vec3 grid) const { return _origin + grid * _cell; }

    float Sample(Vec3i at) {
        auto [entry, isNew] = _samples.try_emplace(KeyOf(at));
        // The border always counts as outside, so a surface that reaches it is closed off there
        // and no crossed edge leaves the grid.
        const bool isOnBorder = std::min({at.x, at.y, at.z}) <= 0 || std::max({at.x, at.y, at.z}) >= _span;
        if (isNew) entry->second = isOnBorder ? _cell : _field(ToSpace(at));
        return entry->second;
    }

    void Descend(Vec3i low, int size) {
        if (size == 1) {
            const bool inside = Sample(low) < 0;
            for (int corner = 1; corner < 8; ++corner) {
                if ((Sample(low + CornerOffset(corner)) < 0) != inside) return void(VertexOf(low));
            }
        } else if (Abs(Sample(low + size / 2)) < Caution * 0.87f * size * _cell) {
            // No point of a cube is farther from its middle than 0.87 of its side. With cells of
            // size 1, a block of 8 is searched when the field at its middle is within 1.4 * 0.87 *
            // 8, about 9.7.
            for (int corner = 0; corner < 8; ++corner) Descend(low + CornerOffset(corner) * (size / 2), size / 2);
        }
    }

    // The cell must have corners on both sides of the surface, or `count` stays zero.
    int VertexOf(Vec3i cell) {
        const auto [entry, isNew] = _vertices.try_emplace(KeyOf(cell), int(_cells.size()));
        if (!isNew) return entry->second;

        std::array<float, 8> values;
        for (int corner = 0; corner < 8; ++corner) values[corner] = Sample(cell + CornerOffset(corner));
        Vec3 sum;
        float count = 0;
        for (int corner = 0; corner < 8; ++corner) {
            for (const int bit : {1, 2, 4}) {
                const float from = values[corner], to = values[corner | bit];
                // Where the corner already has the bit, both values are the same one, so each of
                // the 12 edges counts once.
                if ((from < 0) == (to < 0)) continue;
                // Values of -1 and 3 put the crossing at -1 / -4, a quarter of the way along.
                sum += Lerp(Vec3(CornerOffset(corner)), Vec3(CornerOffset(corner | bit)), from / (from - to));
                ++count;
            }
        }
        // The middle of the crossings lies under a bulging surface, which would make thin parts thinner.
        const Vec3 point = ToSpace(Vec3(cell) + sum / count);
        const float height = Clamp(_field(point), -_cell / 3, _cell / 3);
        _surface.points.push_back(point - FieldNormal(_field, point, _cell / 4) * height);
        _cells.push_back(cell);
        return entry->second;
    }

    void AddQuad(Vec3i cell, int axis) {
        const Vec3i along = CornerOffset(1 << axis), u = CornerOffset(1 << (axis + 1) % 3),
                    v = CornerOffset(1 << (axis + 2) % 3);
        const bool startsInside = Sample(cell) < 0;
        if (startsInside == (Sample(cell + along) < 0)) return;

        // These are the four cells around the edge. They run anticlockwise about `along`, which
        // faces outwards if the edge starts inside; otherwise the order is turned round.
        std::array quad{VertexOf(cell), VertexOf(cell - u), VertexOf(cell - u - v), VertexOf(cell - v)};
        if (!startsInside) std::ranges::reverse(quad);
        const auto& points = _surface.points;
        // Cuts the quad along its shorter diagonal. Rotating by one swaps the diagonals and keeps
        // the winding.
        if (DistanceSquared(points[quad[0]], points[quad[2]]) > DistanceSquared(points[quad[1]], points[quad[3]])) {
            std::ranges::rotate(quad, quad.begin() + 1);
        }
        _surface.triangles.push_back({quad[0], quad[1], quad[2]});
        _surface.triangles.push_back({quad[0], quad[2], quad[3]});
    }

    const Field& _field;
    float _cell;
    int _span;
    Vec3 _origin;
    std::unordered_map<uint64_t, float> _samples;
    std::unordered_map<uint64_t, int> _vertices;
    std::vector<Vec3i> _cells;
    IndexedSurface _surface;
};

}  // namespace

Vec3 FieldNormal(const Field& field, Vec3 point, float step) {
    Vec3 slope;
    for (const Vec3& way : {Vec3(1, -1, -1), Vec3(-1, -1, 1), Vec3(-1, 1, -1), Vec3(1, 1, 1)}) {
        // The four ways add up to zero, so a constant field cancels out, and 0.577 makes each
        // offset `step` long.
        slope += way * field(point + way * (step * 0.577f));
    }
    return UnitOr(slope, Vector::Up);
}

IndexedSurface MeshField(const Field& field, const Bounds& bounds, float cell) {
    return SurfaceNets(field, bounds, cell).Run();
}

float SurfaceArea(const IndexedSurface& surface) {
    float twice = 0;
    const auto& points = surface.points;
    for (const auto [a, b, c] : surface.triangles) twice += Length(Cross(points[b] - points[a], points[c] - points[a]));
    return twice / 2;
}

}  // namespace bake

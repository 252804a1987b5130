/*
 * Checks and keeps the geometry of a collision mesh and derives from it what queries need. The
 * constructor refuses bad points and indices, so the other methods look up corners without
 * checking them again. The hull and the tree are built on first use and kept in mutable members
 * without a lock. Building the tree also marks the flat edges that `IsInMidSurface` reads.
 */
#include "engine/physics/CollisionMesh.h"

#include "engine/assets/Assets.h"
#include "engine/physics/geometry/BoundsTree.h"
#include "engine/physics/geometry/ConvexShape.h"
#include "engine/physics/geometry/Hull.h"

namespace engine {

// The bounds come from the member, as the parameter has been moved from by then; this needs
// `_points` declared before `_bounds`.
CollisionMesh::CollisionMesh(std::vector<Vec3> points, std::vector<uint32_t> indices, std::vector<Vec2> uvs)
    : _points(std::move(points)), _indices(std::move(indices)), _uvs(std::move(uvs)), _bounds(Bounds::Around(_points)) {
    if (_points.empty() || !std::ranges::all_of(_points, [](Vec3 point) { return IsFinite(point); })) {
        throw std::invalid_argument("a collision mesh needs points, all of them finite");
    }
    if (_indices.size() % 3 != 0 ||
        std::ranges::any_of(_indices, [&](uint32_t index) { return index >= _points.size(); })) {
        throw std::invalid_argument("each triangle of a collision mesh needs three of its points");
    }
    if (!_uvs.empty() && _uvs.size() != _points.size()) {
        throw std::invalid_argument("a collision mesh needs texture coordinates for all of its points or for none");
    }
}

// Defined here because the header only declares `Hull` and `BoundsTree`, and the unique pointers
// need the full types to delete them.
CollisionMesh::~CollisionMesh() = default;

std::shared_ptr<CollisionMesh> CollisionMesh::FromData(const Data& data) {
    data.AllowOnly({"points", "triangles", "uvs"});
    try {
        return std::make_shared<CollisionMesh>(data["points"].As<std::vector<Vec3>>(),
                                               data["triangles"].As<std::vector<uint32_t>>(),
                                               data["uvs"].As<std::vector<Vec2>>());
    } catch (const std::invalid_argument& refusal) {
        data.Fail(refusal.what());
    }
}

std::array<Vec3, 3> CollisionMesh::Triangle(int index, Vec3 scale) const {
    const uint32_t* corners = &_indices[3 * index];
    return {_points[corners[0]] * scale, _points[corners[1]] * scale, _points[corners[2]] * scale};
}

// The point is in the mesh's own unscaled space. Weights of 0.5, 0.5 and 0 give the mean of the
// first two corners' coordinates.
Vec2 CollisionMesh::TextureCoordAt(int triangle, Vec3 point) const {
    if (_uvs.empty()) return {};
    const auto [a, b, c] = Triangle(triangle);
    const Vec3 weights = Barycentric(point, a, b, c);
    const uint32_t* corners = &_indices[3 * triangle];
    return _uvs[corners[0]] * weights.x + _uvs[corners[1]] * weights.y + _uvs[corners[2]] * weights.z;
}

const physics::Hull& CollisionMesh::ConvexHull() const {
    if (!_hull) _hull = std::make_unique<physics::Hull>(_points);
    return *_hull;
}

const physics::BoundsTree& CollisionMesh::TriangleTree() const {
    if (_tree) return *_tree;
    _tree = std::make_unique<physics::BoundsTree>();
    for (intptr_t index = 0; index < TriangleCount(); ++index) {
        const std::array<Vec3, 3> corners = Triangle(static_cast<int>(index));
        // A triangle without area has no normal, so it is left out. The others keep their numbers,
        // as the pointer holds the index itself.
        const bool hasArea = Cross(corners[1] - corners[0], corners[2] - corners[0]) != Vector::Zero;
        if (hasArea) _tree->Insert(Bounds::Around(corners), reinterpret_cast<void*>(index));
    }
    _tree->Balance();
    FindFlatEdges();
    return *_tree;
}

void CollisionMesh::FindFlatEdges() const {
    // The cosine of about 5 degrees: normals further apart than that make a bend.
    constexpr float Flat = 0.996f;
    const auto normalOf = [this](int edge) {
        const auto [a, b, c] = Triangle(edge / 3);
        return physics::UnitOr(Cross(b - a, c - a), {});
    };
    // By position, since a model splits its points wherever colours or texture coordinates differ.
    std::map<std::array<float, 6>, int> edges;
    _flatEdges.assign(_indices.size(), false);
    for (int edge = 0; edge < std::ssize(_indices); ++edge) {
        // Edge 5 is the last of triangle 1, so it runs from corner 5 back to corner 3 + 6 % 3 = 3.
        const Vec3 from = _points[_indices[edge]], to = _points[_indices[edge / 3 * 3 + (edge + 1) % 3]];
        edges[{from.x, from.y, from.z, to.x, to.y, to.z}] = edge;
        // A neighbour wound the same way runs along the shared edge in the opposite direction.
        // Whichever comes second finds the other and marks both.
        const auto twin = edges.find({to.x, to.y, to.z, from.x, from.y, from.z});
        if (twin != edges.end() && Dot(normalOf(edge), normalOf(twin->second)) > Flat)
            _flatEdges[edge] = _flatEdges[twin->second] = true;
    }
}

bool CollisionMesh::IsInMidSurface(int triangle, Vec3 point) const {
    constexpr float Near = 0.005f;
    const std::array<Vec3, 3> corners = Triangle(triangle);
    for (int i = 0; i < 3; ++i) {
        // Flat edges are skipped, so a point on the seam between two level triangles still counts
        // as mid-surface.
        if (!_flatEdges[3 * triangle + i] &&
            Distance(point, ClosestPointOnSegment(point, corners[i], corners[(i + 1) % 3])) < Near)
            return false;
    }
    return true;
}

}  // namespace engine

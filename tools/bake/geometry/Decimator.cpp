#include "bake/geometry/Decimator.h"

namespace bake {
namespace {

/// Sliding along the surface costs this much of leaving it. More gives more even triangles and a worse fit.
constexpr double Evenness = 0.0025;

/// Merging points that move quite apart costs as much as being this many metres off the surface.
constexpr double MotionCost = 0.012;

constexpr float MinFacing = 0.3f;

bool Has(const std::array<int, 3>& triangle, int node) { return std::ranges::count(triangle, node) > 0; }

}  // namespace

void Decimator::Quadric::Add(const Quadric& other) { a += other.a, b += other.b, c += other.c; }

void Decimator::Quadric::AddTerm(const glm::dmat3& metric, glm::dvec3 point) {
    Add({metric, metric * point, glm::dot(point, metric * point)});
}

Decimator::Decimator(IndexedSurface surface, std::span<const DetailHint> hints)
    : _surface(std::move(surface)), _nodes(_surface.points.size()), _triangleCount(int(_surface.triangles.size())) {
    const auto& points = _surface.points;
    for (int index = 0; index < _triangleCount; ++index) {
        const auto& corners = _surface.triangles[index];
        const Vec3 area = Cross(points[corners[1]] - points[corners[0]], points[corners[2]] - points[corners[0]]);
        const glm::dvec3 normal = UnitOr(area, {});
        for (const int corner : corners) {
            Node& node = _nodes[corner];
            const double weight = (Length(area) + 1e-12) * std::pow(hints[corner].density, 2.5);
            node.error.AddTerm((glm::outerProduct(normal, normal) + glm::dmat3(Evenness)) * weight, points[corner]);
            node.weight += weight;
            node.motion = hints[corner].motion;
            node.triangles.push_back(index);
        }
    }
}

IndexedSurface Decimator::ReduceTo(int triangles) {
    // A collapse that was refused may have become safe since, so the edges are gone through until none gives way.
    for (int before = -1; _triangleCount > triangles && _triangleCount != before;) {
        if (_queue.empty()) before = _triangleCount, QueueAllEdges();
        while (_triangleCount > triangles && !_queue.empty()) {
            const Collapse collapse = _queue.top();
            _queue.pop();
            const bool isCurrent =
                _nodes[collapse.kept].version + _nodes[collapse.dropped].version == collapse.versions;
            if (isCurrent && IsSafe(collapse)) Apply(collapse);
        }
    }
    return Compacted();
}

void Decimator::QueueAllEdges() {
    for (int node = 0; node < std::ssize(_nodes); ++node) {
        for (const int neighbour : Neighbours(node)) {
            if (neighbour > node) Queue(node, neighbour);
        }
    }
}

void Decimator::Queue(int a, int b) {
    const Node &first = _nodes[a], &second = _nodes[b];
    Quadric error = first.error;
    error.Add(second.error);
    const glm::dvec3 best = glm::inverse(error.a) * error.b;
    const double apart =
        first.weight * second.weight / (first.weight + second.weight) * DistanceSquared(first.motion, second.motion);
    const double cost = error.c - glm::dot(error.b, best) + apart * Square(MotionCost);
    _queue.push({float(cost), a, b, first.version + second.version, best});
}

std::vector<int> Decimator::Neighbours(int node) const {
    std::vector<int> neighbours;
    neighbours.reserve(_nodes[node].triangles.size() + 1);
    for (const int triangle : _nodes[node].triangles) {
        for (const int corner : _surface.triangles[triangle]) {
            if (corner != node && std::ranges::count(neighbours, corner) == 0) neighbours.push_back(corner);
        }
    }
    return neighbours;
}

bool Decimator::IsSafe(const Collapse& collapse) const {
    // More than two shared neighbours means that the collapse would pinch the surface.
    const std::vector<int> ofKept = Neighbours(collapse.kept), ofDropped = Neighbours(collapse.dropped);
    const auto shared =
        std::ranges::count_if(ofKept, [&](int node) { return std::ranges::count(ofDropped, node) > 0; });
    if (shared > 2 || ofKept.size() + ofDropped.size() <= 6) return false;

    for (const int node : {collapse.kept, collapse.dropped}) {
        for (const int index : _nodes[node].triangles) {
            auto corners = _surface.triangles[index];
            if (Has(corners, collapse.kept) && Has(corners, collapse.dropped)) continue;
            std::ranges::rotate(corners, std::ranges::find(corners, node));
            const Vec3 b = _surface.points[corners[1]], c = _surface.points[corners[2]];
            const Vec3 after = UnitOr(Cross(b - collapse.position, c - collapse.position), {});
            const Vec3 before = UnitOr(Cross(b - _surface.points[node], c - _surface.points[node]), after);
            if (Dot(before, after) < MinFacing) return false;
        }
    }
    return true;
}

void Decimator::Apply(const Collapse& collapse) {
    Node &kept = _nodes[collapse.kept], &dropped = _nodes[collapse.dropped];
    for (const int index : std::exchange(dropped.triangles, {})) {
        auto& corners = _surface.triangles[index];
        if (Has(corners, collapse.kept)) {
            for (const int corner : corners) std::erase(_nodes[corner].triangles, index);
            corners = {-1, -1, -1};
            --_triangleCount;
        } else {
            std::ranges::replace(corners, collapse.dropped, collapse.kept);
            kept.triangles.push_back(index);
        }
    }
    _surface.points[collapse.kept] = collapse.position;
    kept.error.Add(dropped.error);
    kept.weight += dropped.weight;
    kept.motion = Lerp(kept.motion, dropped.motion, float(dropped.weight / kept.weight));
    ++kept.version, ++dropped.version;
    for (const int neighbour : Neighbours(collapse.kept)) Queue(collapse.kept, neighbour);
}

IndexedSurface Decimator::Compacted() const {
    IndexedSurface result;
    std::vector<int> newIndex(_nodes.size(), -1);
    for (auto corners : _surface.triangles) {
        if (corners[0] < 0) continue;
        for (int& corner : corners) {
            if (newIndex[corner] < 0) {
                newIndex[corner] = int(result.points.size());
                result.points.push_back(_surface.points[corner]);
            }
            corner = newIndex[corner];
        }
        result.triangles.push_back(corners);
    }
    return result;
}

}  // namespace bake

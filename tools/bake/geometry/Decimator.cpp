/*
 * Simplifies a triangle surface by merging the two ends of an edge, cheapest edge first. The
 * constructor sums an error quadric for each point from its triangles and queues every edge.
 * ReduceTo pops collapses, drops outdated ones, puts off those that would harm the surface and
 * applies the rest, and Apply queues the merged point's edges at their new cost. Removed triangles
 * stay in place, marked with -1, until Compacted copies out what is left.
 */
#include "bake/geometry/Decimator.h"

namespace bake {
namespace {

/// Sliding along the surface costs this much of leaving it. More gives more even triangles and a worse fit.
constexpr double Evenness = 0.0025;

/// Merging points that move quite apart costs as much as being this many metres off the surface.
constexpr double MotionCost = 0.012;

// The cosine of the furthest that a triangle may turn in a collapse, about 72 degrees.
constexpr float MinFacing = 0.3f;

/// A collapse that would pinch or fold the surface waits until the others have become this much dearer.
constexpr float RefusalPenalty = 12;

bool Has(const std::array<int, 3>& triangle, int node) { return std::ranges::count(triangle, node) > 0; }

}  // namespace

void Decimator::Quadric::Add(const Quadric& other) { a += other.a, b += other.b, c += other.c; }

// Multiplies out (x - p)·M(x - p) into x·Mx - 2(Mp)·x + p·Mp, which holds only for a symmetric
// metric.
void Decimator::Quadric::AddTerm(const glm::dmat3& metric, glm::dvec3 point) {
    Add({metric, metric * point, glm::dot(point, metric * point)});
}

// Needs a hint for each point, at the same index.
Decimator::Decimator(IndexedSurface surface, std::span<const DetailHint> hints)
    : _surface(std::move(surface)), _nodes(_surface.points.size()), _triangleCount(int(_surface.triangles.size())) {
    const auto& points = _surface.points;
    for (int index = 0; index < _triangleCount; ++index) {
        const auto& corners = _surface.triangles[index];
        const Vec3 area = Cross(points[corners[1]] - points[corners[0]], points[corners[2]] - points[corners[0]]);
        const glm::dvec3 normal = UnitOr(area, {});
        for (const int corner : corners) {
            Node& node = _nodes[corner];
            // The tiny addend gives even a triangle without area some weight, so that Queue does
            // not divide by zero. A density of 2 makes errors here count about 5.7 times as much.
            const double weight = (Length(area) + 1e-12) * std::pow(hints[corner].density, 2.5);
            // The outer product measures the distance from the triangle's plane, the rest the
            // distance from the point itself. On flat ground the first alone would leave a matrix
            // that has no inverse.
            node.error.AddTerm((glm::outerProduct(normal, normal) + glm::dmat3(Evenness)) * weight, points[corner]);
            node.weight += weight;
            node.motion = hints[corner].motion;
            node.triangles.push_back(index);
        }
    }
    QueueAllEdges();
}

// Stops above the budget if the queue runs dry. The working state stays as it is, so a later call
// carries on from here.
IndexedSurface Decimator::ReduceTo(int triangles) {
    while (_triangleCount > triangles && !_queue.empty()) {
        Collapse collapse = _queue.top();
        _queue.pop();
        // Versions only rise, so the sums agree only if neither end has changed since this was
        // queued.
        if (_nodes[collapse.kept].version + _nodes[collapse.dropped].version != collapse.versions) continue;

        // Refusing for good would let the tunnels between two fingers keep their triangles while the legs lose theirs.
        if ((collapse.refusals < 1 && Pinches(collapse)) || (collapse.refusals < 2 && Folds(collapse))) {
            // With a highest cost so far of 2, a collapse that costs 0.5 goes back in at 24. After
            // one refusal only Folds is asked, after two neither, so an entry returns at most
            // twice and the loop ends.
            collapse.cost = Max(collapse.cost, _highestCost) * RefusalPenalty;
            ++collapse.refusals;
            _queue.push(collapse);
        } else {
            _highestCost = Max(_highestCost, collapse.cost);
            Apply(collapse);
        }
    }
    return Compacted();
}

void Decimator::QueueAllEdges() {
    for (int node = 0; node < std::ssize(_nodes); ++node) {
        for (const int neighbour : Neighbours(node)) {
            // Both ends list each other, so this queues an edge once.
            if (neighbour > node) Queue(node, neighbour);
        }
    }
}

void Decimator::Queue(int a, int b) {
    const Node &first = _nodes[a], &second = _nodes[b];
    Quadric error = first.error;
    error.Add(second.error);
    // The quadric is least where its gradient is zero, at x = A⁻¹b, and its value there is c -
    // b·x.
    const glm::dvec3 best = glm::inverse(error.a) * error.b;
    // The weighted squared distances of both motions from their common mean. Weights of 1 and 3
    // with motions 1 apart give 0.75.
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

// In a closed surface the ends of an edge share the two points opposite it. A third shared one
// means a ring of three edges that would be pinched shut. Two ends with three neighbours each, as
// in a tetrahedron, would collapse into something flat.
bool Decimator::Pinches(const Collapse& collapse) const {
    const std::vector<int> ofKept = Neighbours(collapse.kept), ofDropped = Neighbours(collapse.dropped);
    const auto isShared = [&](int node) { return std::ranges::count(ofDropped, node) > 0; };
    return std::ranges::count_if(ofKept, isShared) > 2 || ofKept.size() + ofDropped.size() <= 6;
}

bool Decimator::Folds(const Collapse& collapse) const {
    for (const int node : {collapse.kept, collapse.dropped}) {
        for (const int index : _nodes[node].triangles) {
            auto corners = _surface.triangles[index];
            // A triangle with both ends vanishes in the collapse, so it cannot fold.
            if (Has(corners, collapse.kept) && Has(corners, collapse.dropped)) continue;
            // Brings the moving corner to the front and keeps the winding, so that both normals
            // below compare like with like.
            std::ranges::rotate(corners, std::ranges::find(corners, node));
            const Vec3 b = _surface.points[corners[1]], c = _surface.points[corners[2]];
            const Vec3 after = UnitOr(Cross(b - collapse.position, c - collapse.position), {});
            // A triangle that had no area before is compared with its own new normal, and so does
            // not count as folded.
            const Vec3 before = UnitOr(Cross(b - _surface.points[node], c - _surface.points[node]), after);
            if (Dot(before, after) < MinFacing) return true;
        }
    }
    return false;
}

void Decimator::Remove(int triangle) {
    // Marks the triangle before taking it off its corners' lists. As this changes those lists,
    // callers must loop over copies.
    for (const int corner : std::exchange(_surface.triangles[triangle], {-1, -1, -1})) {
        std::erase(_nodes[corner].triangles, triangle);
    }
    --_triangleCount;
}

/// A pinch can leave two triangles back to back.
void Decimator::RemoveFlaps(int node) {
    const std::vector<int> around = _nodes[node].triangles;
    for (const int first : around) {
        for (const int second : around) {
            auto reversed = _surface.triangles[second];
            const auto& corners = _surface.triangles[first];
            // `corners` refers to the stored triangle, so once `first` is removed this skips the
            // rest of its pairs.
            if (corners[0] < 0 || !Has(reversed, corners[0])) continue;
            // Corners 4 7 9 and 7 4 9 are back to back: the second reversed is 9 4 7, which
            // rotates to 4 7 9.
            std::ranges::reverse(reversed);
            std::ranges::rotate(reversed, std::ranges::find(reversed, corners[0]));
            if (reversed == corners) Remove(first), Remove(second);
        }
    }
}

void Decimator::Apply(const Collapse& collapse) {
    Node &kept = _nodes[collapse.kept], &dropped = _nodes[collapse.dropped];
    for (const int index : std::exchange(dropped.triangles, {})) {
        auto& corners = _surface.triangles[index];
        if (Has(corners, collapse.kept)) {
            Remove(index);
        } else {
            std::ranges::replace(corners, collapse.dropped, collapse.kept);
            kept.triangles.push_back(index);
        }
    }
    // A collapse that was never refused has passed Pinches, so only the others can leave flaps.
    if (collapse.refusals > 0) RemoveFlaps(collapse.kept);
    _surface.points[collapse.kept] = collapse.position;
    kept.error.Add(dropped.error);
    kept.weight += dropped.weight;
    // The kept weight already includes the dropped one here. Weights of 1 and 3 move it three
    // quarters of the way.
    kept.motion = Lerp(kept.motion, dropped.motion, float(dropped.weight / kept.weight));
    // Outdates whatever is still queued for either point, before the new edges are queued with the
    // new version.
    ++kept.version, ++dropped.version;
    for (const int neighbour : Neighbours(collapse.kept)) Queue(collapse.kept, neighbour);
}

// Numbers points in the order in which triangles first use them, and so leaves out those that no
// triangle uses any more.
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

#include "bake/geometry/Cutting.h"

#include "bake/geometry/Outline.h"

namespace bake {
namespace {

/// A vertex this near to a cut counts as lying on it, which spares slivers.
constexpr float OnPlane = 2e-6f;
constexpr float OnField = 2e-4f;
constexpr int MaxProbes = 48;

struct Corner {
    Vertex vertex;
    int side;  ///< -1 inside, 1 outside, 0 on the cut.
};

int SideOf(float distance, float tolerance) { return distance > tolerance ? 1 : distance < -tolerance ? -1 : 0; }

/// The face's corners, with those that `crossings` finds along each edge put in between.
template <class Side, class Crossings>
std::vector<Corner> WithCrossings(const Face& face, Side side, Crossings crossings) {
    std::vector<Corner> corners;
    for (size_t i = 0; i < face.size(); ++i) {
        const Vertex &start = face[i], &end = face[(i + 1) % face.size()];
        corners.push_back({start, side(start.position)});
        const bool forwards = PointOrder()(start.position, end.position);
        std::vector<Corner> found = forwards ? crossings(start, end) : crossings(end, start);
        if (!forwards) std::ranges::reverse(found);
        std::ranges::move(found, std::back_inserter(corners));
    }
    return corners;
}

/// Takes each run of corners on one side off as a face of its own, and returns the corners that remain.
std::vector<Corner> TakeRuns(const std::vector<Corner>& corners, int side, PolyMesh& into) {
    const size_t count = corners.size();
    std::vector<Corner> rest;
    for (size_t i = 0; i < count; ++i) {
        if (corners[i].side == side) continue;
        rest.push_back(corners[i]);
        Face run{corners[i].vertex};
        size_t next = i + 1;
        for (; corners[next % count].side == side; ++next) run.push_back(corners[next % count].vertex);
        if (run.size() == 1) continue;
        if (next % count != i) run.push_back(corners[next % count].vertex);
        if (run.size() > 2) into.push_back(std::move(run));
    }
    return rest;
}

Face ToFace(const std::vector<Corner>& corners) {
    Face face;
    for (const Corner& corner : corners) face.push_back(corner.vertex);
    return face;
}

/// `isInside` decides for what the corners leave open. With corners on both sides, one side runs across the face and
/// keeps what is left once the other's runs are taken off; which one is asked of that remainder, not of the whole face,
/// whose middle may lie outside a stripe that runs across it between its corners.
template <class IsInside>
void Distribute(const std::vector<Corner>& corners, IsInside isInside, Halves& halves) {
    const auto has = [&](int side) { return std::ranges::count(corners, side, &Corner::side) > 0; };
    bool inside = has(-1);
    if (has(-1) == has(1)) {
        PolyMesh unused;
        inside = isInside(ToFace(has(1) ? TakeRuns(corners, 1, unused) : corners));
    }
    const auto rest = TakeRuns(corners, inside ? 1 : -1, inside ? halves.outside : halves.inside);
    if (rest.size() > 2) (inside ? halves.inside : halves.outside).push_back(ToFace(rest));
}

std::vector<Corner> FieldCrossings(const Field& field, float probeSpacing, const Vertex& start, const Vertex& end) {
    const auto at = [&](float t) { return field(Lerp(start.position, end.position, t)); };
    const float length = Distance(start.position, end.position), first = field(start.position),
                last = field(end.position);
    if (first * last > 0 && Abs(first + last) > 3 * length) return {};

    std::vector<Corner> found;
    const int probes = Clamp(CeilToInt(length / probeSpacing), 1, MaxProbes);
    int side = SideOf(first, OnField);
    float since = 0;
    for (int probe = 1; probe <= probes; ++probe) {
        const float t = float(probe) / probes;
        const int now = SideOf(probe == probes ? last : at(t), OnField);
        if (now == 0) continue;
        if (now == -side) {
            float low = since, high = t;
            for (int step = 0; step < 12; ++step) (at((low + high) / 2) * side > 0 ? low : high) = (low + high) / 2;
            found.push_back({Mix(start, end, (low + high) / 2), 0});
        }
        side = now, since = t;
    }
    return found;
}

/// Between two crossings of one edge there is no corner to tell the side, so one is added half way.
std::vector<Corner> WithWitnesses(const Field& field, float probeSpacing, const Vertex& start, const Vertex& end) {
    std::vector<Corner> crossings = FieldCrossings(field, probeSpacing, start, end), all;
    if (crossings.empty()) return all;
    if (SideOf(field(start.position), OnField) == 0) crossings.insert(crossings.begin(), {start, 2});
    if (SideOf(field(end.position), OnField) == 0) crossings.push_back({end, 2});
    for (size_t i = 0; i < crossings.size(); ++i) {
        if (i > 0) {
            Vertex middle = Mix(crossings[i - 1].vertex, crossings[i].vertex, 0.5f);
            const int side = SideOf(field(middle.position), 0);
            all.push_back({std::move(middle), side});
        }
        if (crossings[i].side == 0) all.push_back(crossings[i]);
    }
    return all;
}

/// The edges in the plane that only one face has, joined end to end.
std::vector<std::vector<Vec3>> OpenLoops(const PolyMesh& mesh, const Plane& plane) {
    std::multimap<Vec3, Vec3, PointOrder> edges;
    const auto isOnPlane = [&](Vec3 point) { return Abs(plane.SignedDistance(point)) <= 2 * OnPlane; };
    for (const Face& face : mesh) {
        for (size_t i = 0; i < face.size(); ++i) {
            const Vec3 start = face[i].position, end = face[(i + 1) % face.size()].position;
            if (!isOnPlane(start) || !isOnPlane(end)) continue;
            const auto [first, last] = edges.equal_range(end);
            const auto twin = std::find_if(first, last, [&](const auto& edge) { return edge.second == start; });
            twin == last ? void(edges.emplace(start, end)) : void(edges.erase(twin));
        }
    }
    std::vector<std::vector<Vec3>> loops;
    while (!edges.empty()) {
        auto& loop = loops.emplace_back();
        for (auto edge = edges.begin(); edge != edges.end();) {
            loop.push_back(edge->first);
            edge = edges.find(edges.extract(edge).mapped());
        }
    }
    return loops;
}

}  // namespace

Halves Split(PolyMesh mesh, const Plane& plane) {
    const auto side = [&](Vec3 point) { return SideOf(plane.SignedDistance(point), OnPlane); };
    const auto crossings = [&](const Vertex& start, const Vertex& end) -> std::vector<Corner> {
        if (side(start.position) * side(end.position) >= 0) return {};
        const float from = plane.SignedDistance(start.position), to = plane.SignedDistance(end.position);
        return {{Mix(start, end, from / (from - to)), 0}};
    };
    const auto closesInside = [&](const Face& face) { return Dot(AreaVector(face), plane.normal) > 0; };

    Halves halves;
    for (Face& face : mesh) {
        const int first = side(face[0].position);
        if (first != 0 && std::ranges::all_of(face, [&](const Vertex& v) { return side(v.position) == first; })) {
            (first < 0 ? halves.inside : halves.outside).push_back(std::move(face));
        } else {
            Distribute(WithCrossings(face, side, crossings), closesInside, halves);
        }
    }
    return halves;
}

Halves Split(PolyMesh mesh, const Field& slowField, float probeSpacing) {
    // Every point is asked about again by each face that it belongs to.
    std::map<Vec3, float, PointOrder> known;
    const Field field = [&](Vec3 point) {
        const auto [entry, isNew] = known.try_emplace(point);
        return isNew ? entry->second = slowField(point) : entry->second;
    };
    const auto side = [&](Vec3 point) { return SideOf(field(point), OnField); };
    const auto crossings = [&](const Vertex& start, const Vertex& end) {
        return WithWitnesses(field, probeSpacing, start, end);
    };
    const auto middleIsInside = [&](const Face& face) { return field(Centroid(face)) < 0; };
    Halves halves;
    for (const Face& face : mesh) Distribute(WithCrossings(face, side, crossings), middleIsInside, halves);
    return halves;
}

void Slice(PolyMesh& mesh, const Bounds& bounds, Vec3i slices) {
    for (int axis = 0; axis < 3; ++axis) {
        if (bounds.extents[axis] < VectorEpsilon) continue;
        Vec3 normal;
        normal[axis] = 1;
        PolyMesh done;
        for (int slice = 1; slice < slices[axis]; ++slice) {
            const float at = bounds.Min()[axis] + bounds.Size()[axis] * slice / slices[axis];
            Halves halves = Split(std::move(mesh), Plane{normal, -at});
            Append(done, std::move(halves.inside));
            mesh = std::move(halves.outside);
        }
        Append(mesh, std::move(done));
    }
}

PolyMesh CutAndCap(PolyMesh mesh, const Plane& plane, const Finish& lid) {
    PolyMesh kept = Split(std::move(mesh), plane).inside;
    PolyMesh cap = FillLoops(OpenLoops(kept, plane), plane.normal);
    ForEachVertex(cap, [&](Vertex& vertex) { vertex.finish = lid; });
    Append(kept, std::move(cap));
    return kept;
}

}  // namespace bake

#include "bake/geometry/Primitives.h"

namespace bake {
namespace {

Vec2 RightOf(Vec2 from, Vec2 to) { return Vec2(UnitOr({to.y - from.y, from.x - to.x, 0}, Vector::Right)); }

/// The normals at the two ends of one edge of a line, each shared with the next edge unless the corner is sharp.
std::array<Vec2, 2> EdgeNormals(const Contour& line, int edge, bool closed, float crease) {
    const int count = int(line.size());
    const auto at = [&](int i) { return line[WrapIndex(i, count)]; };
    const Vec2 own = RightOf(at(edge), at(edge + 1));
    const auto sharedWith = [&](int other) {
        if (!closed && (other < 0 || other > count - 2)) return own;
        const Vec2 theirs = RightOf(at(other), at(other + 1));
        if (Angle(own, theirs) >= crease) return own;
        // The longer edge leads, so a wall beside a small rounding still looks straight.
        return Normalized(
            Vec2(UnitOr(Vec3(own * Distance(at(edge), at(edge + 1)) + theirs * Distance(at(other), at(other + 1)), 0),
                        Vec3(own, 0))));
    };
    return {sharedWith(edge - 1), sharedWith(edge + 1)};
}

void AddRings(PolyMesh& mesh, const std::vector<Face>& rings) {
    for (size_t ring = 1; ring < rings.size(); ++ring) {
        const Face &low = rings[ring - 1], &high = rings[ring];
        for (size_t i = 1; i < low.size(); ++i) AddFace(mesh, {low[i - 1], low[i], high[i], high[i - 1]});
    }
}

Face WithNormal(Face face, Vec3 normal) {
    for (Vertex& vertex : face) vertex.normal = normal;
    return face;
}

Vec3 AroundY(Vec2 radiusAndHeight, float degrees) {
    const float angle = Repeat(degrees, 360) * DegToRad;
    return {radiusAndHeight.x * std::sin(angle), radiusAndHeight.y, radiusAndHeight.x * std::cos(angle)};
}

void CapArc(PolyMesh& mesh, const std::vector<ProfilePoint>& profile, float degrees, float side) {
    std::vector<Vec3> loop;
    for (const ProfilePoint& point : profile) loop.push_back(AroundY(point.position, degrees));
    PolyMesh cap = FillLoops({loop}, AroundY({1, 0}, degrees + 90 * side));
    ForEachVertex(cap, [&](Vertex& vertex) { vertex.finish = profile[0].finish; });
    Append(mesh, std::move(cap));
}

Contour Inset(const Contour& contour, float distance) {
    const int count = int(contour.size());
    Contour inset;
    for (int i = 0; i < count; ++i) {
        const Vec2 before = RightOf(contour[WrapIndex(i - 1, count)], contour[i]);
        const Vec2 after = RightOf(contour[i], contour[(i + 1) % count]);
        inset.push_back(contour[i] - (before + after) * (distance / Max(1 + Dot(before, after), 0.4f)));
    }
    return inset;
}

void AddRoundCap(std::vector<TubePoint>& points, std::vector<Vec3>& tangents, int steps, bool atEnd) {
    const TubePoint end = atEnd ? points.back() : points.front();
    const Vec3 tangent = atEnd ? tangents.back() : tangents.front();
    for (int step = 1; step <= steps; ++step) {
        const float angle = Pi / 2 * step / steps;
        const TubePoint point{end.position + tangent * (end.radius * std::sin(angle) * (atEnd ? 1 : -1)),
                              step == steps ? 0 : end.radius * std::cos(angle)};
        points.insert(atEnd ? points.end() : points.begin(), point);
        tangents.insert(atEnd ? tangents.end() : tangents.begin(), tangent);
    }
}

/// For each point, a direction across the tube that turns as little as it can.
std::vector<Vec3> CarryAcross(const std::vector<Vec3>& tangents, Vec3 up, bool closed) {
    std::vector<Vec3> across{UnitOr(Normalized(ProjectOnPlane(up, tangents[0])), Perpendicular(tangents[0]))};
    for (size_t i = 1; i < tangents.size(); ++i) {
        across.push_back(FromToRotation(tangents[i - 1], tangents[i]) * across.back());
    }
    if (closed) {
        const float twist = SignedAngle(across.back(), across.front(), tangents[0]);
        for (size_t i = 1; i < across.size(); ++i) {
            across[i] = AngleAxis(twist * i / (across.size() - 1), tangents[i]) * across[i];
        }
        across.back() = across.front();
    }
    return across;
}

}  // namespace

PolyMesh MakeLathe(const std::vector<ProfilePoint>& profile, const LatheSettings& settings) {
    Contour line;
    float low = Infinity, high = -Infinity;
    for (const ProfilePoint& point : profile) {
        line.push_back(point.position);
        low = Min(low, point.position.y), high = Max(high, point.position.y);
    }
    const auto ring = [&](Vec2 point, Vec2 normal, const Finish& finish) {
        if (point.x == 0 && Abs(normal.x) < 0.55f) normal = {0, Sign(normal.y)};
        Face vertices;
        for (int side = 0; side <= settings.sides; ++side) {
            const float u = float(side) / settings.sides, angle = (0.5f - u) * settings.arc;
            vertices.push_back(
                {AroundY(point, angle), AroundY(normal, angle), {u, InverseLerp(high, low, point.y)}, finish});
        }
        return vertices;
    };

    PolyMesh mesh;
    for (int edge = 0; edge < std::ssize(line) - (settings.closed ? 0 : 1); ++edge) {
        const Vec2 start = line[edge], end = line[(edge + 1) % line.size()];
        const auto normals = EdgeNormals(line, edge, settings.closed, settings.crease);
        const Finish& finish = profile[edge].finish;
        const bool isDisc = start.y == end.y && start.x * end.x == 0 && settings.arc == 360;
        if (isDisc) {
            // Without a middle vertex, a lid takes two triangles fewer.
            const Vec2 rim = start.x == 0 ? end : start;
            AddFace(mesh, ring(rim, RightOf(start, end), finish));
        } else {
            AddRings(mesh, {ring(start, normals[0], finish), ring(end, normals[1], finish)});
        }
    }
    if (settings.arc < 360 && (settings.closed || (line.front().x == 0 && line.back().x == 0))) {
        for (const float side : {-1.0f, 1.0f}) CapArc(mesh, profile, side * settings.arc / 2, side);
    }
    return mesh;
}

PolyMesh MakeBox(Vec3 size, float bevel, int steps) {
    bevel = steps < 1 ? 0 : Min(bevel, MinComponent(size) / 2);
    steps = Max(steps, 1);
    const Vec3 inner = size / 2.0f - bevel;
    constexpr std::array<Vec2, 4> Quarters{{{1, 1}, {1, -1}, {-1, -1}, {-1, 1}}};

    // A ball, with its eighths pulled apart to the corners.
    std::vector<Face> rings;
    for (const float half : {-1.0f, 1.0f}) {
        for (int row = 0; row <= steps; ++row) {
            const int rise = half < 0 ? steps - row : row;
            const Vec2 slope(rise == steps ? 0 : std::cos(Pi / 2 * rise / steps),
                             half * std::sin(Pi / 2 * rise / steps));
            Face& ring = rings.emplace_back();
            for (int quarter = 0; quarter < 4; ++quarter) {
                for (int step = 0; step <= steps; ++step) {
                    const Vec3 normal = AroundY(slope, 90 * (quarter + float(step) / steps));
                    ring.push_back({inner * FromXz(Quarters[quarter], half) + normal * bevel, normal});
                }
            }
            ring.push_back(ring.front());
        }
    }
    PolyMesh mesh;
    AddRings(mesh, rings);
    AddFace(mesh, rings.front());
    AddFace(mesh, rings.back());
    if (bevel == 0) UseFaceNormals(mesh);

    for (Face& face : mesh) {
        const Vec3 normal = AreaVector(face), major = Abs(normal);
        for (Vertex& vertex : face) {
            const Vec3 at = vertex.position / size;
            if (major.y == MaxComponent(major)) {
                vertex.uv = 0.5f + Vec2(-at.x, at.z * Sign(normal.y));
            } else {
                vertex.uv = 0.5f + Vec2(major.x > major.z ? at.z * Sign(normal.x) : -at.x * Sign(normal.z), -at.y);
            }
        }
    }
    return mesh;
}

PolyMesh MakeExtrusion(const Outline& outline, float depth, float bevel, float crease) {
    bevel = Min(bevel, depth / 2);
    PolyMesh mesh;
    std::vector<std::vector<Vec3>> front;
    for (const Contour& contour : outline) {
        const Contour inset = Inset(contour, bevel);
        auto& loop = front.emplace_back();
        for (const Vec2& point : inset) loop.emplace_back(point, depth / 2);

        for (int edge = 0; depth > 0 && edge < std::ssize(contour); ++edge) {
            const auto normals = EdgeNormals(contour, edge, true, crease);
            std::vector<Face> rings(4);
            for (int end = 0; end < 2; ++end) {
                const size_t i = (edge + end) % contour.size();
                rings[0].push_back({{inset[i], -depth / 2}, Vector::Back});
                rings[1].push_back({{contour[i], bevel - depth / 2}, {normals[end], 0}});
                rings[2].push_back({{contour[i], depth / 2 - bevel}, {normals[end], 0}});
                rings[3].push_back({{inset[i], depth / 2}, Vector::Forward});
            }
            AddRings(mesh, rings);
        }
    }
    PolyMesh cap = FillLoops(front, Vector::Forward);
    Append(mesh, cap);
    if (depth > 0) {
        Transform(cap, Trs({}, IdentityRotation, {1, 1, -1}));
        Append(mesh, std::move(cap));
    }
    const Bounds bounds = BoundsOf(mesh);
    ForEachVertex(mesh,
                  [&](Vertex& vertex) { vertex.uv = Vec2(SafeDivide(bounds.Max() - vertex.position, bounds.Size())); });
    return mesh;
}

PolyMesh MakeQuad(Vec2 size) {
    Face face;
    for (const Vec2& uv : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}) {
        face.push_back({{(0.5f - uv) * size, 0}, Vector::Forward, uv});
    }
    return {face};
}

PolyMesh MakeTube(std::vector<TubePoint> points, const TubeSettings& settings) {
    const auto at = [&](int i) {
        const int count = int(points.size());
        return points[settings.closed ? WrapIndex(i, count) : Clamp(i, 0, count - 1)].position;
    };
    std::vector<Vec3> tangents;
    for (int i = 0; i < std::ssize(points); ++i) {
        tangents.push_back(UnitOr(Direction(at(i - 1), at(i)) + Direction(at(i), at(i + 1)), Vector::Up));
    }
    if (settings.closed) {
        points.push_back(points.front());
        tangents.push_back(tangents.front());
    } else if (settings.caps == TubeCaps::Round) {
        for (const bool atEnd : {false, true}) AddRoundCap(points, tangents, Max((settings.sides + 1) / 4, 1), atEnd);
    }

    const std::vector<Vec3> across = CarryAcross(tangents, settings.up, settings.closed);
    const int last = int(points.size()) - 1;
    std::vector<Face> rings(points.size());
    for (int i = 0; i <= last; ++i) {
        const TubePoint &point = points[i], &before = points[Max(i - 1, 0)], &after = points[Min(i + 1, last)];
        const float length = Distance(before.position, point.position) + Distance(point.position, after.position);
        const float narrowing = (before.radius - after.radius) / Max(length, 1e-6f);
        const Vec3 wide = Cross(tangents[i], across[i]);
        for (int side = 0; side <= settings.sides; ++side) {
            const float angle = TwoPi * (side % settings.sides) / settings.sides, c = std::cos(angle),
                        s = std::sin(angle);
            const Vec3 outwards = Normalized(wide * (c * settings.flatten) + across[i] * s);
            const Vec3 normal = point.radius > 0 ? outwards + tangents[i] * narrowing : tangents[i] * Sign(narrowing);
            rings[i].push_back({point.position + (wide * c + across[i] * (s * settings.flatten)) * point.radius,
                                Normalized(normal),
                                {float(side) / settings.sides, float(i) / last}});
        }
    }
    PolyMesh mesh;
    AddRings(mesh, rings);
    if (!settings.closed && settings.caps == TubeCaps::Flat) {
        AddFace(mesh, WithNormal(rings.front(), -tangents.front()));
        AddFace(mesh, WithNormal(rings.back(), tangents.back()));
    }
    return mesh;
}

}  // namespace bake

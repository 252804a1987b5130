#include "bake/geometry/Outline.h"

#include <GL/glu.h>

namespace bake {
namespace {

struct Tessellation {
    std::deque<Vec3> points;
    std::vector<Vec3> corners;
};

void OnCorner(void* point, void* state) {
    static_cast<Tessellation*>(state)->corners.push_back(*static_cast<Vec3*>(point));
}

void OnCrossing(GLdouble at[3], void* [4], GLfloat[4], void** point, void* state) {
    *point = &static_cast<Tessellation*>(state)->points.emplace_back(at[0], at[1], at[2]);
}

/// With this callback present the tessellator gives plain triangles in place of strips and fans.
void OnEdgeFlag(GLboolean) {}

}  // namespace

float SignedArea(const Contour& contour) {
    float twice = 0;
    for (size_t i = 0; i < contour.size(); ++i) twice += Cross(contour[i], contour[(i + 1) % contour.size()]);
    return twice / 2;
}

float SignedDistance(const Outline& outline, Vec2 point) {
    float nearest = Infinity;
    int winding = 0;
    for (const Contour& contour : outline) {
        for (size_t i = 0, previous = contour.size() - 1; i < contour.size(); previous = i++) {
            const Vec2 start = contour[previous], end = contour[i], edge = end - start, offset = point - start;
            const float along = Clamp01(Dot(offset, edge) / Max(LengthSquared(edge), 1e-20f));
            nearest = Min(nearest, LengthSquared(offset - edge * along));
            if (start.y <= point.y && end.y > point.y && Cross(edge, offset) > 0) ++winding;
            if (start.y > point.y && end.y <= point.y && Cross(edge, offset) < 0) --winding;
        }
    }
    return winding == 0 ? std::sqrt(nearest) : -std::sqrt(nearest);
}

PolyMesh FillLoops(const std::vector<std::vector<Vec3>>& loops, Vec3 normal) {
    const std::unique_ptr<GLUtesselator, decltype(&gluDeleteTess)> owner(gluNewTess(), gluDeleteTess);
    GLUtesselator* tessellator = owner.get();
    gluTessCallback(tessellator, GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(OnCorner));
    gluTessCallback(tessellator, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(OnCrossing));
    gluTessCallback(tessellator, GLU_TESS_EDGE_FLAG, reinterpret_cast<_GLUfuncptr>(OnEdgeFlag));
    gluTessProperty(tessellator, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
    gluTessNormal(tessellator, normal.x, normal.y, normal.z);

    Tessellation state;
    gluTessBeginPolygon(tessellator, &state);
    for (const auto& loop : loops) {
        gluTessBeginContour(tessellator);
        for (const Vec3& point : loop) {
            GLdouble coordinates[3] = {point.x, point.y, point.z};
            gluTessVertex(tessellator, coordinates, &state.points.emplace_back(point));
        }
        gluTessEndContour(tessellator);
    }
    gluTessEndPolygon(tessellator);

    PolyMesh mesh;
    const auto& corners = state.corners;
    for (size_t i = 0; i + 2 < corners.size(); i += 3) {
        mesh.push_back({{corners[i], normal}, {corners[i + 1], normal}, {corners[i + 2], normal}});
    }
    return mesh;
}

Path RoundCorners(const Path& path, bool closed, int segments) {
    const int count = int(path.size());
    Path rounded;
    for (int i = 0; i < count; ++i) {
        const PathPoint& corner = path[i];
        if (corner.rounding <= 0 || segments < 1 || (!closed && (i == 0 || i == count - 1))) {
            rounded.push_back(corner);
            continue;
        }
        const auto towards = [&](int neighbour) {
            const Vec3 edge = path[WrapIndex(neighbour, count)].position - corner.position;
            return corner.position + ClampLength(edge, Min(corner.rounding, Length(edge) * 0.49f));
        };
        const Vec3 start = towards(i - 1), end = towards(i + 1);
        for (int step = 0; step <= segments; ++step) {
            // These weights make a square corner a true quarter circle.
            const float t = float(step) / segments, a = Square(1 - t), b = std::sqrt(2.0f) * t * (1 - t), c = t * t;
            rounded.push_back({(start * a + corner.position * b + end * c) / (a + b + c), 0, corner.mark});
        }
    }
    return rounded;
}

Path CurveThrough(const Path& path, bool closed, int segments) {
    const int count = int(path.size());
    const auto at = [&](int i) { return path[closed ? WrapIndex(i, count) : Clamp(i, 0, count - 1)].position; };

    // A tangent no longer than its own span keeps short spans beside long ones from looping.
    const auto tangent = [&](int i, float span) {
        return Normalized(Direction(at(i - 1), at(i)) + Direction(at(i), at(i + 1))) * span;
    };
    Path curve;
    for (int i = 0; i < (closed ? count : count - 1); ++i) {
        const float span = Distance(at(i), at(i + 1));
        const Vec3 first = at(i) + tangent(i, span) / 3.0f, second = at(i + 1) - tangent(i + 1, span) / 3.0f;
        for (int step = 0; step < segments; ++step) {
            const float t = float(step) / segments, s = 1 - t;
            const Vec3 point =
                at(i) * (s * s * s) + first * (3 * s * s * t) + second * (3 * s * t * t) + at(i + 1) * (t * t * t);
            curve.push_back({point, 0, path[i].mark + t});
        }
    }
    if (!closed) curve.push_back(path.back());
    return curve;
}

}  // namespace bake

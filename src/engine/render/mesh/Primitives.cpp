/*
 * Builds each shape from one kind of grid: `Sheet` asks a surface function for a vertex at each
 * grid point and joins neighbours into triangles, and `Face` and `Cap` are sheets with surfaces of
 * their own. Calls chain on one `Builder`, appending to the same vertex and index lists, until
 * `Finish` hands both to a `MeshData`.
 */
#include "engine/render/mesh/Primitives.h"

namespace engine::Primitives {
namespace {

class Builder {
public:
    /// A sheet of quads over 0..1 in u and v, whose front is the side from which u runs right and v up.
    template <class Surface>
    Builder& Sheet(int columns, int rows, Surface surface) {
        // Indices count from here, so that a later sheet joins its own vertices: a 24-segment
        // cylinder's wall takes 25 * 2 = 50, and its first cap starts at 50.
        const auto first = static_cast<uint32_t>(_vertices.size());
        // Both ends are included, so a closed surface has its seam twice, at u = 0 and u = 1, and
        // the texture does not run backwards over the last column.
        for (int row = 0; row <= rows; ++row) {
            for (int column = 0; column <= columns; ++column) {
                _vertices.push_back(surface(Vec2(column, row) / Vec2(columns, rows)));
            }
        }
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const uint32_t low = first + row * (columns + 1) + column;
                const uint32_t high = low + columns + 1;
                AddTriangle(low, high, high + 1);
                AddTriangle(low, high + 1, low + 1);
            }
        }
        return *this;
    }

    Builder& Face(Vec3 center, Vec3 normal, Vec3 up) {
        const Vec3 right = Cross(normal, up);
        return Sheet(1, 1, [&](Vec2 uv) {
            return Vertex{center + right * (uv.x - 0.5f) + up * (uv.y - 0.5f), normal, uv};
        });
    }

    Builder& Cap(float height, float facing, int segments) {
        return Sheet(segments, 1, [&](Vec2 uv) {
            // The centre is the row at v = 1 when facing up and at v = 0 when facing down, which
            // turns the winding to match the normal.
            const Vec3 rim = Around(uv.x) * 0.5f * (facing > 0 ? 1 - uv.y : uv.y);
            return Vertex{WithY(rim, height), Vector::Up * facing, ToXz(rim) + 0.5f};
        });
    }

    MeshData Finish() const {
        MeshData data;
        data.SetVertices<Vertex>({{VertexAttribute::Position},
                                  {VertexAttribute::Normal},
                                  {VertexAttribute::TexCoord0, VertexFormat::Float32, 2}},
                                 _vertices);
        data.SetIndices(_indices);
        return data;
    }

    struct Vertex {
        Vec3 position;
        Vec3 normal;
        Vec2 uv;
    };

    static Vec3 Around(float turns) { return {std::cos(turns * TwoPi), 0, std::sin(turns * TwoPi)}; }

private:
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
        const auto coincide = [&](uint32_t i, uint32_t j) {
            return Approximately(_vertices[i].position, _vertices[j].position);
        };
        // Where a row shrinks to a point, as at a pole or a cap's centre, one triangle of each
        // quad has no area and is dropped.
        if (!coincide(a, b) && !coincide(b, c) && !coincide(c, a)) _indices.insert(_indices.end(), {a, b, c});
    }

    std::vector<Vertex> _vertices;
    std::vector<uint32_t> _indices;
};

}  // namespace

MeshData Quad() { return Builder().Face(Vector::Zero, Vector::Back, Vector::Up).Finish(); }

MeshData Disc(int segments) { return Builder().Cap(0, 1, segments).Finish(); }

MeshData Cube() {
    Builder builder;
    for (const Vec3& side : {Vector::Back, Vector::Right, Vector::Forward, Vector::Left}) {
        builder.Face(side * 0.5f, side, Vector::Up);
    }
    // `Up` would be parallel to these normals and make the cross product in `Face` zero.
    for (const Vec3& side : {Vector::Up, Vector::Down}) builder.Face(side * 0.5f, side, Vector::Forward);
    return builder.Finish();
}

MeshData Sphere(int segments) {
    const auto surface = [](Vec2 uv) {
        const Vec3 normal = WithY(Builder::Around(uv.x) * std::sin(uv.y * Pi), -std::cos(uv.y * Pi));
        return Builder::Vertex{normal * 0.5f, normal, uv};
    };
    // One row would have only the two poles, and no triangle would remain.
    return Builder().Sheet(segments, Max(segments / 2, 2), surface).Finish();
}

MeshData Cylinder(int segments) {
    const auto wall = [](Vec2 uv) {
        const Vec3 normal = Builder::Around(uv.x);
        return Builder::Vertex{WithY(normal * 0.5f, uv.y - 0.5f), normal, uv};
    };
    return Builder().Sheet(segments, 1, wall).Cap(0.5f, 1, segments).Cap(-0.5f, -1, segments).Finish();
}

}  // namespace engine::Primitives

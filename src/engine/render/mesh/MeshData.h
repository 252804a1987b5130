#pragma once

#include <span>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/mesh/VertexLayout.h"

namespace engine {

enum class IndexFormat : uint8_t { UInt16, UInt32 };

/// A run of the index list, three indices to a triangle. A triangle's front is the side from which it turns clockwise.
struct SubMesh {
    int firstIndex = 0;
    int indexCount = 0;

    bool operator==(const SubMesh&) const = default;
};

/// The vertices and triangles of a mesh as plain bytes. It is a value with no tie to the graphics device, so a worker
/// may fill one, and the main thread hands it to `Mesh::Apply`.
struct MeshData {
    VertexLayout layout;
    int vertexCount = 0;
    std::array<std::vector<std::byte>, MaxVertexStreams> streams;
    IndexFormat indexFormat = IndexFormat::UInt16;
    std::vector<std::byte> indices;
    std::vector<SubMesh> subMeshes;

    /// Makes room for zeroed vertices, dropping the old ones.
    void AllocateVertices(const VertexLayout& newLayout, int count);
    /// Makes room for zeroed indices, as one sub-mesh.
    void AllocateIndices(IndexFormat format, int count);

    /// Replaces the vertices with records whose members match a layout of one stream.
    template <class Vertex>
    void SetVertices(const VertexLayout& newLayout, std::span<const Vertex> vertices) {
        SetVertexBytes(newLayout, std::as_bytes(vertices), sizeof(Vertex));
    }
    /// Replaces the indices, as one sub-mesh. They are stored in 16 bits whenever they all fit.
    void SetIndices(std::span<const uint16_t> values);
    void SetIndices(std::span<const uint32_t> values);

    int IndexCount() const { return static_cast<int>(indices.size()) / (indexFormat == IndexFormat::UInt16 ? 2 : 4); }
    uint32_t Index(int position) const;

    /// One attribute of one vertex, whatever its format; zero if the mesh lacks the attribute.
    Vec4 Get(VertexAttribute attribute, int vertex) const;
    /// The attribute must be in the layout.
    void Set(VertexAttribute attribute, int vertex, Vec4 value);

    /// One attribute of all vertices; empty if the mesh lacks it.
    std::vector<Vec3> ReadVec3(VertexAttribute attribute) const;
    /// The same into a list that may already hold the memory for it.
    void ReadVec3(VertexAttribute attribute, std::vector<Vec3>& values) const;
    std::vector<Vec3> Positions() const { return ReadVec3(VertexAttribute::Position); }
    std::vector<Vec3> Normals() const { return ReadVec3(VertexAttribute::Normal); }

    /// Writes one attribute of all vertices, adding it to stream 0 as floats if it is missing or of another dimension.
    /// Writing the positions also sets the number of vertices; any other attribute must bring one value for each.
    void Write(VertexAttribute attribute, std::span<const Vec2> values);
    void Write(VertexAttribute attribute, std::span<const Vec3> values);
    void Write(VertexAttribute attribute, std::span<const Vec4> values);

    /// Converts the vertices to another layout. New attributes are zero.
    void ChangeLayout(const VertexLayout& newLayout);
    void RecalculateNormals();
    Bounds ComputeBounds() const;

private:
    void SetVertexBytes(const VertexLayout& newLayout, std::span<const std::byte> bytes, size_t vertexSize);
    void WriteFloats(VertexAttribute attribute, const float* values, size_t count, int dimension);
};

}  // namespace engine

#pragma once

#include "engine/render/gl/Context.h"
#include "engine/render/mesh/Mesh.h"

namespace engine::gl {

/// A mesh's buffers, and a vertex array that reads them. An attribute's location is its number in `VertexAttribute`.
class DeviceMesh final : public Resource {
public:
    /// Uploads the mesh if it has changed.
    static DeviceMesh& Of(const Mesh& mesh);

    DeviceMesh();
    ~DeviceMesh() override;

    void Bind() const;
    /// Points the vertex array that is bound at this mesh's attributes, and leaves its others alone.
    void PointAttributes() const;
    void BindIndices() const;
    const VertexLayout& Layout() const { return _layout; }

    /// Of the triangle that a point picked at random on the surface lies in, in the mesh's own units.
    float TypicalTriangleArea(const Mesh& mesh);

private:
    void Upload(const MeshData& data);

    unsigned _vertexArray = 0;
    std::array<unsigned, MaxVertexStreams> _streams{};
    unsigned _indices = 0;
    VertexLayout _layout;
    uint64_t _version = 0;
    std::optional<float> _typicalArea;
    int _measuredIndices = 0;
};

/// Switches off every attribute of the vertex array that is bound.
void DisableAttributes();
/// Points the vertex array that is bound at attributes laid out so in the buffers of their streams.
void PointAttributes(const VertexLayout& layout, std::span<const unsigned, MaxVertexStreams> streams);

}  // namespace engine::gl

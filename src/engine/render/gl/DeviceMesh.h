#pragma once

#include "engine/render/gl/Context.h"
#include "engine/render/mesh/Mesh.h"

namespace engine::gl {

/// The meshes that the device holds now, in all its contexts, and the bytes of vertices and indices last uploaded to
/// them.
struct MeshesOnDevice {
    int meshes = 0;
    int64_t bytes = 0;
};
MeshesOnDevice MeshesAlive();

/// A mesh's buffers, and a vertex array that reads them. An attribute's location is its number in `VertexAttribute`.
class DeviceMesh final : public Resource {
public:
    /// Uploads the mesh if it has changed.
    static DeviceMesh& Of(const Mesh& mesh);
    /// Without uploading it.
    static DeviceMesh& Find(const Mesh& mesh);

    DeviceMesh();
    ~DeviceMesh() override;

    void Bind() const;
    /// Binds a vertex array that reads this mesh's indices and attributes, `over`'s attributes in the place of its
    /// own where `over` has them, and the instances in the buffer `instances` where that is not 0. Each such pairing
    /// keeps a vertex array of its own, pointed once: a driver that meets one vertex array pointed anew draw after
    /// draw takes it for one that changes all the time and reads it in another way, and a software renderer builds
    /// its vertex code again for that way.
    void BindWith(const DeviceMesh* over, unsigned instances) const;
    const VertexLayout& Layout() const { return _layout; }

    /// Of the triangle that a point picked at random on the surface lies in, in the mesh's own units.
    float TypicalTriangleArea(const Mesh& mesh);

private:
    /// A vertex array that reads a mesh with another one's attributes over its own, or with instances.
    struct Pairing {
        uint64_t under = 0;  ///< The layout stamp of the mesh whose indices and attributes it reads.
        uint64_t over = 0;   ///< This mesh's, if it is the one over them; 0 if none is.
        unsigned instances = 0;
        unsigned array = 0;
    };

    void Upload(const MeshData& data);
    /// Once it has the mesh's vertices, those that can be had again need not be held twice.
    void LetGoOf(const Mesh& mesh);
    /// Points the vertex array that is bound at this mesh's attributes, and leaves its others alone.
    void PointAttributes() const;
    void BindIndices() const;

    unsigned _vertexArray = 0;
    std::array<unsigned, MaxVertexStreams> _streams{};
    unsigned _indices = 0;
    VertexLayout _layout;
    /// Stands for this mesh with this layout among all meshes: new whenever the layout changes.
    uint64_t _layoutStamp = 0;
    /// The pairings that read this mesh's attributes over another's, or its own with instances, the latest last.
    mutable std::vector<Pairing> _pairings;
    uint64_t _version = 0;
    int64_t _bytes = 0;
    int64_t _indexBytes = 0;
    std::optional<float> _typicalArea;
    int _measuredIndices = 0;
};

/// Switches off every attribute of the vertex array that is bound.
void DisableAttributes();
/// Points the vertex array that is bound at attributes laid out so in the buffers of their streams.
void PointAttributes(const VertexLayout& layout, std::span<const unsigned, MaxVertexStreams> streams);

}  // namespace engine::gl

/*
 * Holds a mesh's vertices and indices in GL buffers and binds vertex arrays that read them. Of
 * uploads when the version differs from the last one taken, then lets go of contents that can be
 * had again. Bind serves the mesh alone; BindWith finds or makes a vertex array that combines it
 * with another mesh's attributes or with instances. It relies on the stamps and layouts that
 * Upload leaves, so Of comes first for both meshes.
 */
#include "engine/render/gl/DeviceMesh.h"

#include <atomic>

#include <epoxy/gl.h>

#include "engine/render/gl/Device.h"

namespace engine::gl {
namespace {

constexpr int AttributeLocations = 16;
/// Pairings that one mesh keeps at most: a body's bent mesh is drawn over one mesh, and a mesh is drawn with the
/// instances of one device.
constexpr size_t MaxPairings = 4;

std::atomic<uint64_t> layoutStamps = 0;
std::atomic<int> meshesAlive = 0;
std::atomic<int64_t> bytesAlive = 0;

struct ComponentType {
    GLenum type;
    bool normalized;
};

ComponentType TypeOf(VertexFormat format) {
    // Indexed by the format's number, so the rows must keep the order of VertexFormat. With true,
    // an unsigned byte of 255 reaches the shader as 1.0; with false, as 255.0.
    static constexpr ComponentType Types[] = {
        {GL_FLOAT, false},          {GL_HALF_FLOAT, false}, {GL_UNSIGNED_BYTE, true},  {GL_BYTE, true},
        {GL_UNSIGNED_SHORT, true},  {GL_SHORT, true},       {GL_UNSIGNED_BYTE, false}, {GL_BYTE, false},
        {GL_UNSIGNED_SHORT, false}, {GL_SHORT, false},      {GL_UNSIGNED_INT, false},  {GL_INT, false},
    };
    return Types[static_cast<size_t>(format)];
}

// Averages the areas weighted by area, so slivers count for little: areas 1 and 3 give (1 + 9) / 4
// = 2.5, not 2. A total of 0 gives 0 instead of a division by it.
float MeasureTypicalArea(const MeshData& data) {
    const auto corner = [&](int position) {
        const auto vertex = static_cast<int>(data.Index(position));
        return vertex < data.vertexCount ? Vec3(data.Get(VertexAttribute::Position, vertex)) : Vec3();
    };
    float total = 0;
    float weighted = 0;
    for (int i = 0; i + 2 < data.IndexCount(); i += 3) {
        const Vec3 origin = corner(i);
        const float area = Length(Cross(corner(i + 1) - origin, corner(i + 2) - origin)) / 2;
        total += area;
        weighted += area * area;
    }
    return total > 0 ? weighted / total : 0;
}

}  // namespace

void DisableAttributes() {
    for (int location = 0; location < AttributeLocations; ++location) {
        glDisableVertexAttribArray(location);
        // The divisor outlasts the disabling; left nonzero, it would make a later per-vertex
        // attribute here advance per instance.
        glVertexAttribDivisor(location, 0);
    }
}

MeshesOnDevice MeshesAlive() { return {meshesAlive, bytesAlive}; }

DeviceMesh& DeviceMesh::Of(const Mesh& mesh) {
    DeviceMesh& resource = Find(mesh);
    if (resource._version != mesh.Version()) {
        resource.Upload(mesh.Contents());
        // Upload reads the old version to tell a first upload from a later one, so the new one is
        // stored afterwards.
        resource._version = mesh.Version();
        resource.LetGoOf(mesh);
    }
    return resource;
}

DeviceMesh& DeviceMesh::Find(const Mesh& mesh) { return ResourceOf<DeviceMesh>(mesh.OnDevice()); }

void DeviceMesh::LetGoOf(const Mesh& mesh) {
    // A model's mesh is read again from its file by whatever asks for it later, and a made one made again, so
    // neither need be held twice.
    if (mesh.ReadsAgainFromFile()) {
        // Measured while the contents are still held, and answered from _typicalArea later.
        TypicalTriangleArea(mesh);
        mesh.LetGoOfContents();
    } else if (mesh.HasMaker()) {
        mesh.LetGoOfContents();
    }
}

DeviceMesh::DeviceMesh() {
    glGenVertexArrays(1, &_vertexArray);
    glGenBuffers(MaxVertexStreams, _streams.data());
    glGenBuffers(1, &_indices);
    ++meshesAlive;
}

DeviceMesh::~DeviceMesh() {
    --meshesAlive;
    bytesAlive -= _bytes;
    if (!IsLive()) return;
    for (const Pairing& pairing : _pairings) glDeleteVertexArrays(1, &pairing.array);
    glDeleteVertexArrays(1, &_vertexArray);
    glDeleteBuffers(MaxVertexStreams, _streams.data());
    glDeleteBuffers(1, &_indices);
}

void DeviceMesh::Bind() const { glBindVertexArray(_vertexArray); }

void DeviceMesh::BindWith(const DeviceMesh* over, unsigned instances) const {
    const DeviceMesh& holder = over ? *over : *this;
    // The key holds layout stamps: a mesh laid out anew gets a new one, so pairings pointed for
    // its old layout no longer match and age out of the list.
    const Pairing wanted{_layoutStamp, over ? over->_layoutStamp : 0, instances};
    const auto found = std::ranges::find_if(holder._pairings, [&wanted](const Pairing& pairing) {
        return pairing.under == wanted.under && pairing.over == wanted.over && pairing.instances == wanted.instances;
    });
    if (found != holder._pairings.end()) {
        glBindVertexArray(found->array);
        return;
    }
    // The front is the pairing made longest ago, however recently it was bound; a fifth pushes it
    // out.
    if (holder._pairings.size() == MaxPairings) {
        glDeleteVertexArrays(1, &holder._pairings.front().array);
        holder._pairings.erase(holder._pairings.begin());
    }
    Pairing& made = holder._pairings.emplace_back(wanted);
    glGenVertexArrays(1, &made.array);
    glBindVertexArray(made.array);
    BindIndices();
    PointAttributes();
    // Pointed second, so that it replaces this mesh's pointers at the locations both have.
    if (over) over->PointAttributes();
    if (instances != 0) {
        glBindBuffer(GL_ARRAY_BUFFER, instances);
        PointInstanceAttributes();
    }
}

void DeviceMesh::BindIndices() const { glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices); }

void DeviceMesh::PointAttributes() const { gl::PointAttributes(_layout, _streams); }

void PointAttributes(const VertexLayout& layout, std::span<const unsigned, MaxVertexStreams> streams) {
    for (const VertexAttributeDescriptor& descriptor : layout.Attributes()) {
        const auto location = static_cast<GLuint>(descriptor.attribute);
        const ComponentType component = TypeOf(descriptor.format);
        const auto offset = static_cast<uintptr_t>(layout.Offset(descriptor.attribute));
        // glVertexAttribPointer records the buffer bound here when it is called, and the offset
        // counts bytes into it.
        glBindBuffer(GL_ARRAY_BUFFER, streams[descriptor.stream]);
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, descriptor.dimension, component.type, component.normalized,
                              layout.Stride(descriptor.stream), reinterpret_cast<const void*>(offset));
    }
}

float DeviceMesh::TypicalTriangleArea(const Mesh& mesh) {
    // A mesh whose vertices move every frame keeps the size of its triangles, near enough.
    if (!_typicalArea || _measuredIndices != mesh.IndexCount()) {
        _typicalArea = MeasureTypicalArea(mesh.Contents());
        _measuredIndices = mesh.IndexCount();
    }
    return *_typicalArea;
}

void DeviceMesh::Upload(const MeshData& data) {
    const GLenum usage = _version == 0 ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW;
    // The index buffer's binding belongs to the bound vertex array, so without this BindIndices
    // would alter some other one.
    Bind();
    for (int stream = 0; stream < MaxVertexStreams; ++stream) {
        if (data.layout.Stride(stream) == 0) continue;
        glBindBuffer(GL_ARRAY_BUFFER, _streams[stream]);
        glBufferData(GL_ARRAY_BUFFER, std::ssize(data.streams[stream]), data.streams[stream].data(), usage);
    }
    BindIndices();
    if (!data.indices.empty()) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::ssize(data.indices), data.indices.data(), usage);
        _indexBytes = std::ssize(data.indices);
    }
    int64_t bytes = _indexBytes;
    for (int stream = 0; stream < MaxVertexStreams; ++stream) {
        if (data.layout.Stride(stream) != 0) bytes += std::ssize(data.streams[stream]);
    }
    // Adds the difference alone: going from 1000 bytes to 1200 adds 200, and the destructor takes
    // off 1200.
    bytesAlive += bytes - _bytes;
    _bytes = bytes;
    // Refilling a buffer keeps its name, so the pointers hold until the layout changes.
    if (_layout != data.layout || _layoutStamp == 0) {
        _layout = data.layout;
        _layoutStamp = ++layoutStamps;
        // Attributes that the new layout lacks would otherwise stay enabled with their old
        // pointers.
        DisableAttributes();
        PointAttributes();
    }
}

}  // namespace engine::gl

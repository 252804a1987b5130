/*
 * Keeps a mesh's vertices and indices as raw bytes and converts them to and from typed values. The
 * vertex layout says where an attribute lies, so reads and writes find it there, compute its byte
 * offset and let its descriptor decode or encode the value. The layout, the vertex count and the
 * stream sizes must agree, each stream holding the count times its stride, so the methods that
 * change one bring the others along. Neither vertex numbers nor index positions are range-checked
 * here.
 */
#include "engine/render/mesh/MeshData.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace engine {
namespace {

// Attributes of one stream are interleaved, one record per vertex. With a stride of 32 and an
// attribute at offset 12, vertex 2 has it at 2 * 32 + 12 = 76. The multiplication is done in
// size_t so that a large mesh does not overflow an int.
size_t ByteOffset(const VertexLayout& layout, const VertexAttributeDescriptor& descriptor, int vertex) {
    return static_cast<size_t>(vertex) * layout.Stride(descriptor.stream) + layout.Offset(descriptor.attribute);
}

// An attribute that is already there keeps its place in the order and its stream; only its format
// and dimension change. The loop variable is a copy, so the given layout stays as it was.
VertexLayout WithFloatAttribute(const VertexLayout& layout, VertexAttribute attribute, int dimension) {
    VertexLayout result;
    for (VertexAttributeDescriptor descriptor : layout.Attributes()) {
        if (descriptor.attribute == attribute) {
            descriptor = {attribute, VertexFormat::Float32, dimension, descriptor.stream};
        }
        result.Add(descriptor);
    }
    if (!result.Has(attribute)) result.Add({attribute, VertexFormat::Float32, dimension});
    return result;
}

}  // namespace

void MeshData::AllocateVertices(const VertexLayout& newLayout, int count) {
    layout = newLayout;
    vertexCount = count;
    for (int stream = 0; stream < MaxVertexStreams; ++stream) {
        // Resizing alone would keep the old bytes at the front; clearing first makes the whole
        // stream zero while its memory is reused.
        streams[stream].clear();
        streams[stream].resize(static_cast<size_t>(count) * layout.Stride(stream));
    }
}

void MeshData::AllocateIndices(IndexFormat format, int count) {
    indexFormat = format;
    indices.clear();
    indices.resize(static_cast<size_t>(count) * (format == IndexFormat::UInt16 ? 2 : 4));
    subMeshes.assign(1, {0, count});
}

void MeshData::SetVertexBytes(const VertexLayout& newLayout, std::span<const std::byte> bytes, size_t vertexSize) {
    // The bytes go into stream 0 untouched, so the record must be exactly one stride long and the
    // other streams must have no attributes.
    if (vertexSize != static_cast<size_t>(newLayout.Stride(0)) || newLayout.Stride(1) + newLayout.Stride(2) > 0) {
        throw std::invalid_argument("The vertex record does not match its layout");
    }
    layout = newLayout;
    vertexCount = static_cast<int>(bytes.size() / vertexSize);
    // Streams 1 and 2 have a stride of zero here, so they must end up empty too.
    for (std::vector<std::byte>& stream : streams) stream.clear();
    streams[0].insert(streams[0].end(), bytes.begin(), bytes.end());
}

void MeshData::SetIndices(std::span<const uint16_t> values) {
    AllocateIndices(IndexFormat::UInt16, static_cast<int>(values.size()));
    std::ranges::copy(std::as_bytes(values), indices.begin());
}

void MeshData::SetIndices(std::span<const uint32_t> values) {
    // The device takes the highest 16-bit index as the end of a strip, so it cannot name a vertex.
    const bool narrow = std::ranges::all_of(values, [](uint32_t index) { return index < 0xFFFF; });
    // A highest index of 65,534 still gives 16 bits, while 65,535 makes the whole list 32 bits
    // wide. An empty list counts as narrow.
    AllocateIndices(narrow ? IndexFormat::UInt16 : IndexFormat::UInt32, static_cast<int>(values.size()));
    if (!narrow) {
        std::ranges::copy(std::as_bytes(values), indices.begin());
        return;
    }
    for (size_t i = 0; i < values.size(); ++i) {
        const auto index = static_cast<uint16_t>(values[i]);
        std::memcpy(&indices[i * sizeof index], &index, sizeof index);
    }
}

uint32_t MeshData::Index(int position) const {
    if (indexFormat == IndexFormat::UInt16) {
        uint16_t index;
        // The list is plain bytes, so the value is copied out rather than read through a cast
        // pointer.
        std::memcpy(&index, &indices[position * sizeof index], sizeof index);
        return index;
    }
    uint32_t index;
    std::memcpy(&index, &indices[position * sizeof index], sizeof index);
    return index;
}

Vec4 MeshData::Get(VertexAttribute attribute, int vertex) const {
    const VertexAttributeDescriptor* descriptor = layout.Find(attribute);
    if (!descriptor) return {};
    return descriptor->Decode(&streams[descriptor->stream][ByteOffset(layout, *descriptor, vertex)]);
}

void MeshData::Set(VertexAttribute attribute, int vertex, Vec4 value) {
    const VertexAttributeDescriptor* descriptor = layout.Find(attribute);
    if (!descriptor) throw std::invalid_argument("The mesh has no such vertex attribute");
    descriptor->Encode(value, &streams[descriptor->stream][ByteOffset(layout, *descriptor, vertex)]);
}

std::vector<Vec3> MeshData::ReadVec3(VertexAttribute attribute) const {
    std::vector<Vec3> values;
    ReadVec3(attribute, values);
    return values;
}

void MeshData::ReadVec3(VertexAttribute attribute, std::vector<Vec3>& values) const {
    const VertexAttributeDescriptor* descriptor = layout.Find(attribute);
    // Emptied before the lookup, so that a list used before does not keep old values when the
    // attribute is missing.
    values.clear();
    if (!descriptor) return;
    // Floats can be copied as they lie, without decoding; of a four-part attribute the first three
    // are taken.
    const bool plain = descriptor->format == VertexFormat::Float32 && descriptor->dimension >= 3;
    values.resize(vertexCount);
    for (int vertex = 0; vertex < vertexCount; ++vertex) {
        const std::byte* source = &streams[descriptor->stream][ByteOffset(layout, *descriptor, vertex)];
        if (plain) {
            std::memcpy(&values[vertex].x, source, sizeof(Vec3));
        } else {
            values[vertex] = descriptor->Decode(source);
        }
    }
}

void MeshData::Write(VertexAttribute attribute, std::span<const Vec2> values) {
    // The vectors are read as one run of floats, which needs them to be packed without padding.
    WriteFloats(attribute, reinterpret_cast<const float*>(values.data()), values.size(), 2);
}

void MeshData::Write(VertexAttribute attribute, std::span<const Vec3> values) {
    WriteFloats(attribute, reinterpret_cast<const float*>(values.data()), values.size(), 3);
}

void MeshData::Write(VertexAttribute attribute, std::span<const Vec4> values) {
    WriteFloats(attribute, reinterpret_cast<const float*>(values.data()), values.size(), 4);
}

// Positions resize every stream, so the vertices that remain keep their other attributes and added
// ones start at zero. For any other attribute a wrong count throws before anything has changed. An
// attribute of the right dimension keeps its stored format, so the floats are encoded into that
// rather than widening the layout.
void MeshData::WriteFloats(VertexAttribute attribute, const float* values, size_t count, int dimension) {
    if (attribute == VertexAttribute::Position) {
        vertexCount = static_cast<int>(count);
        for (int stream = 0; stream < MaxVertexStreams; ++stream) streams[stream].resize(count * layout.Stride(stream));
    } else if (count != static_cast<size_t>(vertexCount)) {
        throw std::invalid_argument(fmt::format("{} values were given for {} vertices", count, vertexCount));
    }
    if (!layout.Has(attribute) || layout.Find(attribute)->dimension != dimension) {
        // This allocates by the vertex count, which therefore has to be set already.
        ChangeLayout(WithFloatAttribute(layout, attribute, dimension));
    }
    // Looked up only now, because the layout may just have been replaced.
    const VertexAttributeDescriptor& descriptor = *layout.Find(attribute);
    for (int vertex = 0; vertex < vertexCount; ++vertex) {
        Vec4 value;
        for (int i = 0; i < dimension; ++i) value[i] = *values++;
        descriptor.Encode(value, &streams[descriptor.stream][ByteOffset(layout, descriptor, vertex)]);
    }
}

void MeshData::ChangeLayout(const VertexLayout& newLayout) {
    // Both the old layout and the old streams are needed to find the source bytes, and the
    // allocation below overwrites them.
    const VertexLayout oldLayout = layout;
    const auto oldStreams = std::move(streams);
    AllocateVertices(newLayout, vertexCount);
    for (const VertexAttributeDescriptor& to : layout.Attributes()) {
        const VertexAttributeDescriptor* from = oldLayout.Find(to.attribute);
        // An attribute new to the layout stays at the zeros it was allocated with; one that the
        // new layout lacks is dropped.
        if (!from) continue;
        // Equal formats are copied byte for byte, which spares decoding and encoding again. The
        // stream and offset may still differ.
        const bool alike = from->format == to.format && from->dimension == to.dimension;
        for (int vertex = 0; vertex < vertexCount; ++vertex) {
            const std::byte* source = &oldStreams[from->stream][ByteOffset(oldLayout, *from, vertex)];
            std::byte* destination = &streams[to.stream][ByteOffset(layout, to, vertex)];
            if (alike) {
                std::memcpy(destination, source, to.Size());
            } else {
                to.Encode(from->Decode(source), destination);
            }
        }
    }
}

// Sums the normals of the triangles round each vertex over the whole index list, whatever the
// sub-meshes. Smoothing follows shared indices only: two vertices at the same position keep
// separate normals, so a seam stays sharp. A vertex whose sum is zero, such as one that no
// triangle uses, gets the up vector.
void MeshData::RecalculateNormals() {
    const std::vector<Vec3> positions = Positions();
    std::vector<Vec3> normals(positions.size());
    for (int i = 0; i + 2 < IndexCount(); i += 3) {
        const std::array corners{Index(i), Index(i + 1), Index(i + 2)};
        const Vec3 origin = positions[corners[0]];
        // Left unnormalized, the cross product is twice the triangle's area long, so larger
        // triangles count for more: right-angled legs of 1 and 1 give length 1, legs of 2 and 2
        // give 4.
        const Vec3 weighted = Cross(positions[corners[1]] - origin, positions[corners[2]] - origin);
        for (const uint32_t corner : corners) normals[corner] += weighted;
    }
    // The sums of tiny triangles are shorter than anything that Normalized accepts.
    for (Vec3& normal : normals) normal = LengthSquared(normal) > 0 ? normal / Length(normal) : Vector::Up;
    Write(VertexAttribute::Normal, normals);
}

Bounds MeshData::ComputeBounds() const {
    const VertexAttributeDescriptor* descriptor = layout.Find(VertexAttribute::Position);
    // Without this, a mesh with no vertices would give a box from plus to minus infinity.
    if (!descriptor || vertexCount == 0) return {};
    Vec3 low(Infinity);
    Vec3 high(-Infinity);
    // Every vertex counts, even one that no triangle uses.
    for (int vertex = 0; vertex < vertexCount; ++vertex) {
        const Vec3 position = descriptor->Decode(&streams[descriptor->stream][ByteOffset(layout, *descriptor, vertex)]);
        low = Min(low, position);
        high = Max(high, position);
    }
    return Bounds::FromMinMax(low, high);
}

}  // namespace engine

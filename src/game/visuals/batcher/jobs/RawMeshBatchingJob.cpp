/*
 * Copies one element's vertices and triangles into the ranges that the layout step gave it, moving
 * them into the batch's space on the way. The output's layout drives the work: for each of its
 * attributes a source column and a target column are paired, and the values are moved, copied or
 * zeroed between them. Triangles are then shifted to the element's new vertex numbers, and turned
 * over if the placement mirrors. The output's buffers must already have their sizes.
 */
#include "game/visuals/batcher/jobs/RawMeshBatchingJob.h"

#include <cstring>

#include "game/visuals/batcher/BatcherZeltoUtils.h"

namespace fernwick {
namespace {

/// One attribute of a run of vertices.
template <class Byte>
struct Column {
    // Works for const and mutable meshes alike. When the layout lacks the attribute, the
    // descriptor stays null and there is no address to read, so callers test the descriptor first.
    template <class Data>
    Column(Data& mesh, VertexAttribute attribute, int firstVertex) : descriptor(mesh.layout.Find(attribute)) {
        if (!descriptor) return;
        stride = mesh.layout.Stride(descriptor->stream);
        // With a stride of 32, an offset of 12 and a first vertex of 10, the column begins at byte
        // 332 of its stream.
        first = mesh.streams[descriptor->stream].data() + firstVertex * stride + mesh.layout.Offset(attribute);
    }

    Byte* At(int vertex) const { return first + vertex * stride; }
    bool Is(VertexFormat format, int dimension) const {
        return descriptor && descriptor->format == format && descriptor->dimension == dimension;
    }

    const VertexAttributeDescriptor* descriptor;
    Byte* first = nullptr;
    ptrdiff_t stride = 0;
};

using Source = Column<const std::byte>;
using Target = Column<std::byte>;

Vec4 Read(const Source& source, int vertex) {
    return source.descriptor ? source.descriptor->Decode(source.At(vertex)) : Vec4(0);
}

void Write(const Target& target, int vertex, Vec4 value) {
    // Half floats go through the batcher's own conversion, one component at a time; other formats
    // are left to the descriptor.
    if (target.descriptor->format != VertexFormat::Float16) return target.descriptor->Encode(value, target.At(vertex));
    for (int i = 0; i < target.descriptor->dimension; ++i) {
        const uint16_t half = BatcherZeltoUtils::FloatToHalf(value[i]);
        std::memcpy(target.At(vertex) + i * sizeof half, &half, sizeof half);
    }
}

/// Vertices read and written a run at a time, so that each run's format is looked at once: on the stack, since a merge
/// may come in any frame, and on any thread.
constexpr int RunLength = 64;

/// Each vertex through `change(vertex, value)` on its way from the source to the target.
template <class Change>
void WriteRuns(const Source& source, const Target& target, int count, const Change change) {
    std::array<Vec4, RunLength> values;
    for (int start = 0; start < count; start += RunLength) {
        // The last run may be short: 150 vertices go as 64, 64 and 22.
        const std::span run = std::span(values).first(static_cast<size_t>(Min(RunLength, count - start)));
        if (source.descriptor) {
            source.descriptor->Decode(source.At(start), source.stride, run);
        } else {
            std::ranges::fill(run, Vec4(0));
        }
        // The callback gets the vertex's number within the element, not within the run, since it
        // may look up other columns by it.
        for (size_t i = 0; i < run.size(); ++i) run[i] = change(start + static_cast<int>(i), run[i]);
        if (target.descriptor->format == VertexFormat::Float16) {
            for (size_t i = 0; i < run.size(); ++i) Write(target, start + static_cast<int>(i), run[i]);
        } else {
            target.descriptor->Encode(run, target.At(start), target.stride);
        }
    }
}

/// Runs the first three components through `move`; the fourth, if the target has one, is `fourth(vertex)`.
template <class Move, class Fourth>
void WriteMoved(const Source source, const Target target, int count, const Move move, const Fourth fourth) {
    // Three plain floats on both sides need no decoding. A target of three components has no room
    // for a fourth, so that callback is not called here.
    if (source.Is(VertexFormat::Float32, 3) && target.Is(VertexFormat::Float32, 3)) {
        for (int vertex = 0; vertex < count; ++vertex) {
            float xyz[3];
            std::memcpy(xyz, source.At(vertex), sizeof xyz);
            const Vec3 moved = move(Vec3(xyz[0], xyz[1], xyz[2]));
            std::memcpy(target.At(vertex), &moved, sizeof moved);
        }
        return;
    }
    // A source without the attribute arrives here as zeros and is still moved, so a missing
    // position lands on the element's origin.
    WriteRuns(source, target, count, [&](int vertex, Vec4 value) { return Vec4(move(Vec3(value)), fourth(vertex)); });
}

template <size_t Size>
void CopyBytes(const Source source, const Target target, int count) {
    for (int vertex = 0; vertex < count; ++vertex) std::memcpy(target.At(vertex), source.At(vertex), Size);
}

void WriteUnchanged(const Source& source, const Target& target, int count) {
    // Equal format and dimension mean equal bytes, so small attributes are copied as they are,
    // with a size fixed at compile time. Other sizes take the decoding path below.
    if (source.Is(target.descriptor->format, target.descriptor->dimension)) {
        if (target.descriptor->Size() == 4) return CopyBytes<4>(source, target, count);
        if (target.descriptor->Size() == 8) return CopyBytes<8>(source, target, count);
    }
    if (!source.descriptor) {
        const int size = target.descriptor->Size();
        // The target's memory is reused and may hold an older batch, so a missing attribute has to
        // be cleared explicitly.
        for (int vertex = 0; vertex < count; ++vertex) std::memset(target.At(vertex), 0, size);
        return;
    }
    WriteRuns(source, target, count, [](int, Vec4 value) { return value; });
}

/// Keeps normals square to a surface that is stretched unevenly. Unlike an inverse, it exists at zero scale too.
Mat3 NormalMatrix(const Mat3& m, bool mirrored) {
    // For a scale of (2, 1, 1) the cofactors are (1, 2, 2), and dividing by the longest column
    // gives (0.5, 1, 1), the same as the inverse transpose. With one axis flattened to zero, the
    // cross product of the other two still gives the direction of the flat surface.
    const Mat3 cofactors(Cross(m[1], m[2]), Cross(m[2], m[0]), Cross(m[0], m[1]));
    const float size = Max(Length(cofactors[0]), Max(Length(cofactors[1]), Length(cofactors[2])));
    // Cofactors are the inverse transpose times the determinant, so a mirror flips their sign, and
    // the minus flips it back. If two axes are zero then all the cofactors are, and they are
    // returned undivided.
    return size > 0 ? cofactors * ((mirrored ? -1 : 1) / size) : cofactors;
}

void WriteVertices(const BatchElementData& element, const Mat4& toBatch, bool mirrored, MeshData& output) {
    const CustomMeshData& mesh = element.meshData;
    const int count = mesh.vertexCount;
    const Mat3 linear(toBatch);
    const Vec3 offset(toBatch[3]);
    const Mat3 forNormals = NormalMatrix(linear, mirrored);

    // A compressed vertex has no channel for the texture array's layer: it takes the first spare component.
    const Source layers(*mesh.source, VertexAttribute::TexCoord3, mesh.firstVertex);
    // Without the flag the layer is 0, and the column is not read even if the mesh has one.
    const bool hasLayers = IsContainsAttribute(mesh.availableAttributes, VertexAttributeFlags::ArrayIndex);
    const auto layerOf = [&](int vertex) { return hasLayers ? Read(layers, vertex).x : 0; };
    // The result of the lookup is used unchecked, so the output layout must contain a position.
    const bool layerInPosition = output.layout.Find(VertexAttribute::Position)->dimension == 4;

    // Going by the output's attributes means that whatever only the source has is dropped.
    for (const VertexAttributeDescriptor& descriptor : output.layout.Attributes()) {
        const Source source(*mesh.source, descriptor.attribute, mesh.firstVertex);
        const Target target(output, descriptor.attribute, element.verticesStart);
        switch (descriptor.attribute) {
            case VertexAttribute::Position:
                WriteMoved(
                    source, target, count, [=](Vec3 point) { return linear * point + offset; }, layerOf);
                break;
            case VertexAttribute::Normal:
                // The normal carries the layer only when the position has no fourth component, so
                // the layer is stored in one place.
                WriteMoved(
                    source, target, count, [=](Vec3 normal) { return Normalized(forNormals * normal); },
                    [&](int vertex) { return layerInPosition ? 0 : layerOf(vertex); });
                break;
            case VertexAttribute::Tangent:
                // A tangent lies along the surface, so it follows the linear part itself and not
                // the cofactors.
                WriteMoved(
                    source, target, count, [=](Vec3 tangent) { return Normalized(linear * tangent); },
                    [&](int vertex) { return Read(source, vertex).w; });
                break;
            case VertexAttribute::TexCoord4:
                // Every component of this channel gets the element's index within its group, the
                // same for all its vertices.
                for (int vertex = 0; vertex < count; ++vertex) Write(target, vertex, Vec4(element.elementIndex));
                break;
            default: WriteUnchanged(source, target, count); break;
        }
    }
}

template <class From, class To>
void RebaseTriangles(const BatchElementData& element, bool mirrored, MeshData& output) {
    const CustomMeshData& mesh = element.meshData;
    // The first index counts indices, not bytes, so it is added after the cast.
    const From* from = reinterpret_cast<const From*>(mesh.source->indices.data()) + mesh.firstIndex;
    To* to = reinterpret_cast<To*>(output.indices.data()) + element.indicesStart;
    // Source indices count from the start of the source mesh. With a first vertex of 100 and a
    // place at 24 the shift is -76, and index 105 becomes 29. For 32-bit sources a negative shift
    // wraps around and still gives the right sum.
    const int shift = element.verticesStart - mesh.firstVertex;
    const int count = mesh.indicesCount;
    for (int i = 0; i < count; ++i) to[i] = static_cast<To>(from[i] + shift);
    if (!mirrored) return;
    // A mirror turns triangles inside out.
    for (int i = 0; i + 2 < count; i += 3) std::swap(to[i + 1], to[i + 2]);
}

void CalculateTriangles(const BatchElementData& element, bool mirrored, MeshData& output) {
    // The source's width belongs to the mesh and the target's to the batch, so all four pairs can
    // occur. The pair is chosen once for an element, which keeps the test out of the loop.
    const bool fromShort = element.meshData.source->indexFormat == IndexFormat::UInt16;
    if (output.indexFormat == IndexFormat::UInt16) {
        (fromShort ? RebaseTriangles<uint16_t, uint16_t> : RebaseTriangles<uint32_t, uint16_t>)(element, mirrored,
                                                                                                output);
    } else {
        (fromShort ? RebaseTriangles<uint16_t, uint32_t> : RebaseTriangles<uint32_t, uint32_t>)(element, mirrored,
                                                                                                output);
    }
}

}  // namespace

void RawMeshBatchingJob::Run(int index) const {
    const BatchElementData& element = ElementsToBatch[index];
    const BatchData& batch = BatchesData[element.batchIndex];
    const Mat4 toBatch = batch.parentTransform * element.transform;
    // Kept vertices must already lie in the output at this element's start; only its triangles are
    // written again. A negative determinant means that the placement mirrors.
    if (!element.verticesKept) return WriteElement(element, toBatch, *batch.output);
    CalculateTriangles(element, glm::determinant(Mat3(toBatch)) < 0, *batch.output);
}

void WriteElement(const BatchElementData& element, const Mat4& toBatch, MeshData& output) {
    const bool mirrored = glm::determinant(Mat3(toBatch)) < 0;
    WriteVertices(element, toBatch, mirrored, output);
    CalculateTriangles(element, mirrored, output);
}

}  // namespace fernwick

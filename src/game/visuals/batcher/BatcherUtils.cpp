/*
 * Translates between attribute flags and vertex layouts by way of one table, Meanings. Scanning
 * turns a source mesh's layout into flags, which the Describe functions store in a record with its
 * counts and ranges; the Create functions turn flags back into the layout of a merged mesh. The
 * rigid and the skinned path share the table and its order, but differ in formats, streams and the
 * flags they refuse.
 */
#include "game/visuals/batcher/BatcherUtils.h"

#include <thread>

#include "engine/base/EnumNames.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/scene/SceneObject.h"
#include "game/core/utilities/HierarchyUtilities.h"

namespace fernwick::BatcherUtils {
namespace {

using Flags = VertexAttributeFlags;
using Kind = VertexAttribute;

// One flag with the channel and the width it stands for. Several rows may share a channel: the
// texture channels have a row for each width, and ArrayIndex is a TexCoord3 of width 1.
struct Meaning {
    Flags flag;
    std::string_view name;
    Kind kind;
    int dimension;
};

/// In the order in which a merged vertex holds them.
constexpr Meaning Meanings[] = {
    {Flags::Position, "Position", Kind::Position, 3},
    {Flags::Normal, "Normal", Kind::Normal, 3},
    {Flags::Tangent, "Tangent", Kind::Tangent, 4},
    {Flags::Color, "Color", Kind::Color, 4},
    {Flags::TexCoord0_2, "TexCoord0_2", Kind::TexCoord0, 2},
    {Flags::TexCoord0_3, "TexCoord0_3", Kind::TexCoord0, 3},
    {Flags::TexCoord0_4, "TexCoord0_4", Kind::TexCoord0, 4},
    {Flags::TexCoord1_2, "TexCoord1_2", Kind::TexCoord1, 2},
    {Flags::TexCoord1_3, "TexCoord1_3", Kind::TexCoord1, 3},
    {Flags::TexCoord1_4, "TexCoord1_4", Kind::TexCoord1, 4},
    {Flags::TexCoord2_2, "TexCoord2_2", Kind::TexCoord2, 2},
    {Flags::TexCoord2_3, "TexCoord2_3", Kind::TexCoord2, 3},
    {Flags::TexCoord2_4, "TexCoord2_4", Kind::TexCoord2, 4},
    {Flags::TexCoord3_2, "TexCoord3_2", Kind::TexCoord3, 2},
    {Flags::TexCoord3_3, "TexCoord3_3", Kind::TexCoord3, 3},
    {Flags::TexCoord3_4, "TexCoord3_4", Kind::TexCoord3, 4},
    {Flags::BlendWeight, "BlendWeight", Kind::BlendWeight, 4},
    {Flags::BlendIndices, "BlendIndices", Kind::BlendIndices, 4},
    {Flags::ArrayIndex, "ArrayIndex", Kind::TexCoord3, 1},
    {Flags::Instancing, "Instancing", Kind::TexCoord4, 1},
};

// Keeps a worker's share from becoming so small that handing it out costs more than the work.
constexpr int LeastItemsForAWorker = 4;

// Taken while statics are initialised, so IsMainThread is right only if that happens on the main
// thread.
const std::thread::id MainThread = std::this_thread::get_id();

// Relies on the enum's order: every kind from BlendWeight on counts as skinning, and so would a
// new one added after it.
bool IsSkinning(Kind kind) { return kind >= Kind::BlendWeight; }
bool IsTextureChannel(Kind kind) { return kind >= Kind::TexCoord0 && kind <= Kind::TexCoord7; }

/// Throws for a flag that has no place in the layout: bone weights in a rigid batch, instancing in a skinned one.
const Meaning& MeaningOf(Flags attribute, Flags refused) {
    // Matches one whole flag, so a combination of flags is not found and throws like an unknown
    // one.
    const Meaning* found = std::ranges::find(Meanings, attribute, &Meaning::flag);
    const bool known = found != std::end(Meanings);
    if (known && !IsContainsAttribute(attribute, refused)) return *found;
    throw std::logic_error(
        fmt::format("Attribute {} has no place in this batch's vertex layout", known ? found->name : "Nothing"));
}

// With TexCoord0_2 and TexCoord0_4 both available, only the second passes. By the same rule
// ArrayIndex gives way to any wider TexCoord3.
bool IsWidestOfItsKind(const Meaning& meaning, Flags available) {
    return std::ranges::none_of(Meanings, [&](const Meaning& other) {
        return other.kind == meaning.kind && other.dimension > meaning.dimension &&
               IsContainsAttribute(available, other.flag);
    });
}

/// Calls `visit` with each attribute that a layout of these attributes holds, in the layout's order. A group is
/// batched again whenever what it holds changes, so this keeps no list of its own.
template <class Visit>
void ForEachAttributeOfLayout(Flags available, Visit&& visit) {
    for (const Meaning& meaning : Meanings) {
        if (IsContainsAttribute(available, meaning.flag) && IsWidestOfItsKind(meaning, available)) visit(meaning.flag);
    }
}

}  // namespace

VertexLayout CreateAttributes(Flags availableAttributes, bool useCompressedAttributes) {
    VertexLayout layout;
    ForEachAttributeOfLayout(availableAttributes, [&](Flags attribute) {
        if (!useCompressedAttributes || attribute != Flags::ArrayIndex)
            layout.Add(CreateAttribute(attribute, useCompressedAttributes));
    });
    return layout;
}

VertexAttributeDescriptor CreateAttribute(Flags attribute, bool useCompressedAttributes) {
    const Meaning& meaning = MeaningOf(attribute, Flags::BlendWeight | Flags::BlendIndices);
    if (attribute == Flags::Color) return {meaning.kind, VertexFormat::UNorm8, meaning.dimension};
    // Positions, array indices and instancing values stay 32-bit floats even in a compressed
    // layout, where a half would be too coarse.
    const bool needsPrecision = IsContainsAttribute(attribute, Flags::Position | Flags::ArrayIndex | Flags::Instancing);
    if (needsPrecision || !useCompressedAttributes) return {meaning.kind, VertexFormat::Float32, meaning.dimension};
    // A normal grows from three components to four, 8 bytes as halves, which makes the room for
    // the array index.
    return {meaning.kind, VertexFormat::Float16, attribute == Flags::Normal ? 4 : meaning.dimension};
}

VertexLayout CreateSkinnedAttributes(Flags availableAttributes) {
    VertexLayout layout;
    ForEachAttributeOfLayout(availableAttributes,
                             [&](Flags attribute) { layout.Add(CreateSkinnedAttribute(attribute)); });
    return layout;
}

VertexAttributeDescriptor CreateSkinnedAttribute(Flags attribute) {
    const Meaning& meaning = MeaningOf(attribute, Flags::Instancing);
    VertexAttributeDescriptor descriptor{meaning.kind, VertexFormat::Float32, meaning.dimension};
    if (attribute == Flags::Color) descriptor.format = VertexFormat::UNorm8;
    if (attribute == Flags::BlendIndices) descriptor.format = VertexFormat::UInt32;
    if (meaning.kind > Kind::Tangent) descriptor.stream = IsSkinning(meaning.kind) ? 2 : 1;
    return descriptor;
}

Flags CreateFlagFromAttribute(const VertexAttributeDescriptor& descriptor) {
    for (const Meaning& meaning : Meanings) {
        // Instancing is never read from a source mesh. Its row is the only one for TexCoord4, so a
        // mesh with that channel ends in the throw below.
        if (meaning.kind != descriptor.attribute || meaning.flag == Flags::Instancing) continue;
        // Only texture channels are told apart by width. A TexCoord1 of width 2 gives TexCoord1_2,
        // one of width 1 matches no row and throws, and a position of any width gives Position.
        if (!IsTextureChannel(meaning.kind) || meaning.dimension == descriptor.dimension) return meaning.flag;
    }
    throw std::logic_error(fmt::format("VertexAttribute {} is not supported", EnumName(descriptor.attribute)));
}

Flags ScanAttributes(const VertexLayout& layout, Scan scan) {
    Flags flags = Flags::Nothing;
    for (const VertexAttributeDescriptor& descriptor : layout.Attributes()) {
        // Both filters come before the conversion, so a channel that is not wanted cannot throw
        // for being unsupported.
        if (scan == Scan::BaseAttributes && descriptor.attribute > Kind::Tangent) continue;
        if (scan == Scan::Rigid && IsSkinning(descriptor.attribute)) continue;
        flags |= CreateFlagFromAttribute(descriptor);
    }
    return flags;
}

CustomMeshData DescribeMesh(const Mesh& mesh, Scan scan) {
    const MeshData& data = mesh.Contents();
    return {.source = &data,
            .bounds = mesh.LocalBounds(),
            .vertexCount = data.vertexCount,
            .indicesCount = data.IndexCount(),
            .availableAttributes = ScanAttributes(data.layout, scan)};
}

CustomMeshData DescribeSubMesh(const Mesh& mesh, int subMesh) {
    const MeshData& data = mesh.Contents();
    const SubMesh range = data.subMeshes.at(subMesh);
    // The bounds stay those of the whole mesh; only the index and vertex ranges are narrowed
    // below.
    CustomMeshData record = DescribeMesh(mesh, Scan::Rigid);
    record.firstIndex = range.firstIndex;
    record.indicesCount = range.indexCount;
    if (range.indexCount == 0) record.vertexCount = 0;
    // A sub-mesh that uses all the indices keeps the whole vertex range, which saves the walk
    // through them.
    if (range.indexCount == 0 || range.indexCount == data.IndexCount()) return record;

    // Both start at the opposite end, so the first index replaces them. Indices 12, 10 and 15 give
    // first vertex 10 and a count of 6; vertices in between are taken along even if no index names
    // them.
    int lowest = data.vertexCount;
    int highest = 0;
    for (int position = range.firstIndex; position < range.firstIndex + range.indexCount; ++position) {
        const auto vertex = static_cast<int>(data.Index(position));
        lowest = Min(lowest, vertex);
        highest = Max(highest, vertex);
    }
    record.firstVertex = lowest;
    record.vertexCount = highest - lowest + 1;
    return record;
}

int GetInnerLoopCounts(int loopLength, int threads) {
    // 1000 items on 8 threads give 125 each; 20 items give 2, raised to 4. With no threads the
    // minimum is used, which also avoids dividing by zero.
    return threads > 0 ? Max(loopLength / threads, LeastItemsForAWorker) : LeastItemsForAWorker;
}

std::string GetSceneObjectPath(const SceneObject& object) { return Utilities::GetSceneObjectPath(object); }

bool IsMainThread() { return std::this_thread::get_id() == MainThread; }

}  // namespace fernwick::BatcherUtils

#pragma once

#include <string>

#include "game/visuals/batcher/data/BatchRecords.h"

namespace engine {
class Mesh;
class SceneObject;
}  // namespace engine

/// Between the batcher's attribute flags and the engine's meshes. What cannot be expressed throws `std::logic_error`.
namespace fernwick::BatcherUtils {

/// The layout of a merged mesh. A channel that is flagged with several widths gets the widest, and a compressed
/// layout has no `ArrayIndex`, which travels in the normal's fourth component.
VertexLayout CreateAttributes(VertexAttributeFlags availableAttributes, bool useCompressedAttributes);
VertexAttributeDescriptor CreateAttribute(VertexAttributeFlags attribute, bool useCompressedAttributes);

/// The same for a skinned mesh: the shape in stream 0, colour and texture channels in 1, the bones in 2.
VertexLayout CreateSkinnedAttributes(VertexAttributeFlags availableAttributes);
VertexAttributeDescriptor CreateSkinnedAttribute(VertexAttributeFlags attribute);

VertexAttributeFlags CreateFlagFromAttribute(const VertexAttributeDescriptor& descriptor);

/// Which attributes of a source mesh are taken along.
enum class Scan {
    BaseAttributes,  ///< Position, normal and tangent.
    Rigid,           ///< All but those of skinning.
    Skinned,
};
VertexAttributeFlags ScanAttributes(const VertexLayout& layout, Scan scan);

// These point into the mesh's present contents: keep a snapshot for as long as the record is in use.
CustomMeshData DescribeMesh(const Mesh& mesh, Scan scan);
/// Only the run of vertices that the sub-mesh uses.
CustomMeshData DescribeSubMesh(const Mesh& mesh, int subMesh);

/// How many items a worker takes at a time.
int GetInnerLoopCounts(int loopLength, int threads);
/// "/Club/Table/Plate".
std::string GetSceneObjectPath(const SceneObject& object);
bool IsMainThread();

}  // namespace fernwick::BatcherUtils

/*
 * Copies elements into one merged mesh, then corrects the blend data that ties each vertex to its
 * bones. One Run call handles the element of its index and fixes up the vertices from that
 * element's verticesStart on. Both jobs put skinned meshes through WriteSkinned; they differ in
 * where the final bone indices come from, a remapping table or an attachment.
 */
#include "game/visuals/batcher/skinned/SkinnedBatchJobs.h"

#include "game/visuals/batcher/jobs/RawMeshBatchingJob.h"

namespace fernwick {
namespace {

/// The mesh stays in its own space, since that is where its bind poses start from.
void WriteSkinned(const BatchElementData& element, MeshData& output) {
    WriteElement(element, Mat4(1), output);
    // A mesh with one bone to a vertex may leave the weights out.
    const VertexAttributeFlags attributes = element.meshData.availableAttributes;
    if (!IsContainsAttribute(attributes, VertexAttributeFlags::BlendIndices)) return;
    if (IsContainsAttribute(attributes, VertexAttributeFlags::BlendWeight)) return;
    for (int vertex = 0; vertex < element.meshData.vertexCount; ++vertex) {
        output.Set(VertexAttribute::BlendWeight, element.verticesStart + vertex, {1, 0, 0, 0});
    }
}

}  // namespace

void SkinnedBatchJob::Run(int index) const {
    const BatchElementData& element = ElementsData[index];
    WriteSkinned(element, *MeshToWrite);

    const VertexAttributeDescriptor* source = element.meshData.source->layout.Find(VertexAttribute::BlendIndices);
    if (!source) return;
    for (int vertex = element.verticesStart; vertex < element.verticesStart + element.meshData.vertexCount; ++vertex) {
        Vec4 bones = MeshToWrite->Get(VertexAttribute::BlendIndices, vertex);
        // Only the lanes that the source layout has are remapped. With an offset of 10, a vertex
        // that lists bone 3 reads RemappedBones[13]; an entry past the end of that list falls back
        // to bone 0.
        for (int lane = 0; lane < source->dimension; ++lane) {
            const auto listed = static_cast<size_t>(BoneOffsetsMap[index] + bones[lane]);
            bones[lane] = listed < RemappedBones.size() ? RemappedBones[listed] : 0;
        }
        MeshToWrite->Set(VertexAttribute::BlendIndices, vertex, bones);
    }
}

void RegularToSkinnedBatchJob::Run(int index) const {
    const BatchElementData& element = ElementsData[index];
    if (index == 0) return WriteSkinned(element, *MeshToWrite);

    // The skinned mesh has no attachment, so the list is shifted by one: element 3 takes
    // attachments[2].
    const Attachment& attachment = attachments[index - 1];
    WriteElement(element, attachment.toBindSpace, *MeshToWrite);
    for (int vertex = element.verticesStart; vertex < element.verticesStart + element.meshData.vertexCount; ++vertex) {
        MeshToWrite->Set(VertexAttribute::BlendWeight, vertex, {1, 0, 0, 0});
        MeshToWrite->Set(VertexAttribute::BlendIndices, vertex, Vec4(attachment.bone));
    }
}

}  // namespace fernwick

/*
 * Builds skinned meshes by merging skinned ones, by hanging rigid ones on a skinned renderer's
 * bones, or by giving a single rigid mesh one bone. The merges share a path: lay the meshes out in
 * the root's space, declare an output with bone attributes, then let a job write the vertices into
 * a new mesh. Bind poses are set last. Throughout, the list of bones and the list of bind poses
 * must agree in order, since a vertex's bone index picks from both.
 */
#include "game/visuals/batcher/skinned/SkinnedBatch.h"

#include "game/visuals/batcher/ImmediateBatch.h"
#include "game/visuals/batcher/skinned/SkinnedBatchJobs.h"

namespace fernwick {
namespace {

ImmediateBatch LayOut(std::span<const Asset<Mesh>> meshes, std::span<const Mat4> matrices, const SceneObject& root) {
    return {meshes, matrices, root.WorldToLocal(), BatcherUtils::Scan::Skinned};
}

MeshData& DeclareSkinned(ImmediateBatch& batch) {
    using enum VertexAttributeFlags;
    // These four are added even if no source mesh has them, so the output always has room for the
    // bones that the jobs assign.
    return batch.Declare(
        BatcherUtils::CreateSkinnedAttributes(batch.Attributes() | Position | Normal | BlendWeight | BlendIndices));
}

/// `groupStarts` are the meshes with which a sub-mesh begins.
SkinnedBatch Merge(std::span<const Asset<Mesh>> meshes, std::span<const Mat4> matrices,
                   std::span<const int> groupStarts, const SkinnedBones& bones, const SceneObject& rootBone,
                   SkinnedBatchSortingMode sortingMode) {
    // Extra offsets are let through; only a shortage would leave a mesh without its bones.
    if (bones.allBoneOffsets.size() < meshes.size())
        throw std::invalid_argument("Each skinned mesh needs a bone offset");
    const BoneSorting sorting = BoneSorting::Of(bones, sortingMode);
    ImmediateBatch batch = LayOut(meshes, matrices, rootBone);
    MeshData& output = DeclareSkinned(batch);
    // With one group or none, the sub-mesh that came with the declaration stands.
    if (groupStarts.size() > 1) {
        output.subMeshes.clear();
        for (size_t group = 0; group < groupStarts.size(); ++group) {
            const int first = batch.Elements()[groupStarts[group]].indicesStart;
            const bool isLast = group + 1 == groupStarts.size();
            // A group ends where the next begins, and the last one at the end of the indices.
            // Meshes of 36, 36 and 60 indices with groups starting at 0 and 2 give the ranges {0,
            // 72} and {72, 60}.
            const int end = isLast ? output.IndexCount() : batch.Elements()[groupStarts[group + 1]].indicesStart;
            output.subMeshes.push_back({first, end - first});
        }
    }

    SkinnedBatch result{std::make_shared<Mesh>()};
    batch.Write(SkinnedBatchJob{batch.Elements(), sorting.RemappedBones, bones.allBoneOffsets, &output}, *result.mesh);
    std::vector<Mat4> bindPoses;
    // Bones and bind poses are gathered in the same pass, so an index means the same bone in both.
    for (const int bone : sorting.UniqueBones) {
        result.batchedBones.push_back(bones.allBones[bone]);
        // A bone that has no bind pose throws std::out_of_range here.
        bindPoses.push_back(bones.allBindPoses.at(bone));
    }
    result.mesh->SetBindPoses(std::move(bindPoses));
    return result;
}

RegularToSkinnedBatchJob::Attachment AttachmentOf(const SceneObject& part, const SkinnedMeshRenderer& skinned) {
    const std::span<const Mat4> bindPoses = skinned.SharedMesh()->BindPoses();
    // Only bones that have a bind pose can be chosen, since the pose is read by the same index
    // below.
    const auto bones = std::span(skinned.Bones()).first(Min(skinned.Bones().size(), bindPoses.size()));
    const std::optional<int> bone = FindClosestBone(bones, part.Position());
    // A missing bone leaves its vertices at rest in the renderer's space.
    if (!bone) return {0, skinned.Owner().WorldToLocal() * part.LocalToWorld()};
    // Read from the right: from the part to the world, into the bone's present space, and back
    // through the bind pose to the mesh's space. Skinning applies the bone's matrix and bind pose
    // again, which cancels the last two steps and leaves the part where it stands now.
    return {*bone, Inverse(bindPoses[*bone]) * bones[*bone]->WorldToLocal() * part.LocalToWorld()};
}

}  // namespace

SkinnedBatch CreateSingleSkinnedBatch(std::span<const Asset<Mesh>> meshes, std::span<const Mat4> matrices,
                                      const SkinnedBones& bones, const SceneObject& rootBone,
                                      SkinnedBatchSortingMode sortingMode) {
    // No group starts means that everything falls into one sub-mesh.
    return Merge(meshes, matrices, {}, bones, rootBone, sortingMode);
}

SkinnedBatch CreateSingleSkinnedBatch(std::span<const Ref<SkinnedMeshRenderer>> skinnedRenderers,
                                      const SceneObject& rootBone) {
    std::vector<Asset<Mesh>> meshes;
    std::vector<Mat4> matrices;
    SkinnedBones bones;
    for (const Ref<SkinnedMeshRenderer>& renderer : skinnedRenderers) {
        // Skipped before anything is added, so that meshes, matrices and bone offsets stay in
        // step.
        if (!renderer->SharedMesh()) continue;
        meshes.push_back(renderer->SharedMesh());
        matrices.push_back(renderer->Owner().LocalToWorld());
        bones.Append(renderer->Bones(), meshes.back()->BindPoses());
    }
    return CreateSingleSkinnedBatch(meshes, matrices, bones, rootBone, SkinnedBatchSortingMode::BindPose);
}

SkinnedBatch CreateSkinnedBatchWithSubmeshes(std::span<const std::vector<Asset<Mesh>>> meshGroups,
                                             std::span<const std::vector<Mat4>> matricesGroups,
                                             const SkinnedBones& bones, const SceneObject& rootBone,
                                             SkinnedBatchSortingMode sortingMode) {
    if (meshGroups.empty()) throw std::invalid_argument("meshGroups cannot be empty");
    std::vector<Asset<Mesh>> meshes;
    std::vector<Mat4> matrices;
    std::vector<int> groupStarts;
    for (size_t i = 0; i < meshGroups.size(); ++i) {
        if (meshGroups[i].empty()) throw std::invalid_argument(fmt::format("meshGroups[{}] is null or empty", i));
        // The count is tested first, so a missing matrix group throws instead of being read.
        // Matrix groups beyond the last mesh group are ignored.
        if (i >= matricesGroups.size() || matricesGroups[i].size() != meshGroups[i].size()) {
            throw std::invalid_argument(fmt::format("matricesGroups[{}] is null or has mismatched length", i));
        }
        // Noted before the group's meshes are added, so it is the index of its first one: groups
        // of 2 and 3 meshes start at 0 and 2.
        groupStarts.push_back(static_cast<int>(meshes.size()));
        meshes.insert(meshes.end(), meshGroups[i].begin(), meshGroups[i].end());
        matrices.insert(matrices.end(), matricesGroups[i].begin(), matricesGroups[i].end());
    }
    return Merge(meshes, matrices, groupStarts, bones, rootBone, sortingMode);
}

SkinnedBatch AttachRegularMeshesToSkinned(const SkinnedMeshRenderer& skinnedMeshRenderer,
                                          std::span<const Ref<MeshRenderer>> meshRenderersToAttach,
                                          const SceneObject& rootBone) {
    // The skinned mesh goes first and the rigid parts follow in order. The attachments below have
    // no entry for it, so attachment 0 belongs to mesh 1.
    std::vector meshes{skinnedMeshRenderer.SharedMesh()};
    std::vector matrices{skinnedMeshRenderer.Owner().LocalToWorld()};
    for (const Ref<MeshRenderer>& part : meshRenderersToAttach) {
        meshes.push_back(part->SharedMesh());
        matrices.push_back(part->Owner().LocalToWorld());
    }
    ImmediateBatch batch = LayOut(meshes, matrices, rootBone);

    std::vector<RegularToSkinnedBatchJob::Attachment> attachments;
    for (const Ref<MeshRenderer>& part : meshRenderersToAttach) {
        attachments.push_back(AttachmentOf(part->Owner(), skinnedMeshRenderer));
    }
    SkinnedBatch result{std::make_shared<Mesh>(), skinnedMeshRenderer.Bones()};
    // The output is declared while the job is being built, so its buffers have their sizes before
    // the writing starts.
    batch.Write(RegularToSkinnedBatchJob{batch.Elements(), attachments, &DeclareSkinned(batch)}, *result.mesh);
    const std::span<const Mat4> bindPoses = meshes.front()->BindPoses();
    // Rigid parts hang on bones that are already there, so the renderer's own bones and bind poses
    // serve the merged mesh unchanged.
    result.mesh->SetBindPoses({bindPoses.begin(), bindPoses.end()});
    return result;
}

SkinnedBatch ConvertToSkinnedMeshSlow(const Mesh& originalMesh, SceneObject& bone, const SceneObject& meshTransform) {
    MeshData data = originalMesh.Contents();
    // Full weight on bone 0 for every vertex makes the mesh follow its one bone rigidly.
    data.Write(VertexAttribute::BlendWeight, std::vector(data.vertexCount, Vec4(1, 0, 0, 0)));
    data.Write(VertexAttribute::BlendIndices, std::vector(data.vertexCount, Vec4(0)));
    const auto mesh = std::make_shared<Mesh>(std::move(data), originalMesh.Name() + "_Skinned");
    // The pose takes the mesh from its present place into the bone's space, so it does not jump
    // when skinning begins. The mesh has this single pose, to match its single bone.
    mesh->SetBindPoses({bone.WorldToLocal() * meshTransform.LocalToWorld()});
    return {mesh, {Ref(bone)}};
}

SkinnedBatch ConvertToSkinnedMeshSlow(const Mesh& originalMesh, std::span<const Ref<SceneObject>> bones,
                                      SceneObject& meshTransform) {
    const std::optional<int> closest = FindClosestBone(bones, meshTransform.Position());
    // When the mesh's own transform serves as the bone, the bind pose comes out as the identity,
    // up to rounding.
    return ConvertToSkinnedMeshSlow(originalMesh, closest ? *bones[*closest] : meshTransform, meshTransform);
}

}  // namespace fernwick

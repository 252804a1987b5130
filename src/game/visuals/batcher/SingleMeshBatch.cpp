/*
 * Merges a list of meshes into one on the spot. It trims and checks the input, lets an
 * `ImmediateBatch` lay the meshes out, declares a vertex layout from the attributes found and the
 * config, and then runs the raw merging job, which has finished when the call returns.
 */
#include "game/visuals/batcher/SingleMeshBatch.h"

#include "game/visuals/batcher/ImmediateBatch.h"
#include "game/visuals/batcher/jobs/RawMeshBatchingJob.h"

namespace fernwick {
namespace {

VertexLayout LayoutFor(VertexAttributeFlags available, const SingleBatchConfig& config) {
    const VertexAttributeFlags base = VertexAttributeFlags::Position | VertexAttributeFlags::Normal;
    const VertexLayout layout = BatcherUtils::CreateAttributes(config.batchOnlyBaseAttributes ? base : base | available,
                                                               config.batchSimplifiedMesh);
    if (!config.compressAllAttributes) return layout;

    VertexLayout compressed{{VertexAttribute::Position, VertexFormat::Float16, 4}};
    // Position is skipped here because it has been declared as half floats above, which relies on
    // it being the first attribute of the layout.
    for (const VertexAttributeDescriptor& descriptor : layout.Attributes().subspan(1)) compressed.Add(descriptor);
    return compressed;
}

}  // namespace

void SingleBatchConfig::Validate() const {
    if (compressAllAttributes && !batchSimplifiedMesh) {
        throw std::invalid_argument("Compressing Vertex Position attribute without simplified mesh is not supported");
    }
}

void CreateSingleMeshBatch(std::span<const Asset<Mesh>> meshes, std::span<const Mat4> transforms,
                           const Mat4& worldToParent, size_t batchSize, Mesh& resultMesh,
                           const SingleBatchConfig& config) {
    if (!BatcherUtils::IsMainThread())
        throw std::invalid_argument("CreateSingleMeshBatch was called from non-main thread.");
    meshes = meshes.first(Min(batchSize, meshes.size()));
    // An empty list passes this test and goes on to the merge; a missing mesh ends the call here,
    // before the `ImmediateBatch` constructor would throw for it.
    if (std::ranges::any_of(meshes, [](const Asset<Mesh>& mesh) { return !mesh || mesh->VertexCount() == 0; })) return;

    using BatcherUtils::Scan;
    ImmediateBatch batch(meshes, transforms, worldToParent,
                         config.batchOnlyBaseAttributes ? Scan::BaseAttributes : Scan::Rigid);
    batch.Declare(LayoutFor(batch.Attributes(), config));
    batch.Write(RawMeshBatchingJob{{&batch.Batch(), 1}, batch.Elements()}, resultMesh);
}

}  // namespace fernwick

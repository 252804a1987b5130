/*
 * Merges several meshes as the elements of a single batch. The constructor lays them out, Declare
 * sets up the output buffers for the caller to fill, and Apply works out the bounds and hands the
 * data to the result, so they must be called in that order.
 */
#include "game/visuals/batcher/ImmediateBatch.h"

#include "game/visuals/batcher/jobs/LayoutJobs.h"

namespace fernwick {

ImmediateBatch::ImmediateBatch(std::span<const Asset<Mesh>> meshes, std::span<const Mat4> matrices,
                               const Mat4& worldToBatch, BatcherUtils::Scan scan)
    : _batch{.parentTransform = worldToBatch} {
    if (matrices.size() < meshes.size()) throw std::invalid_argument("Each mesh to be merged needs a matrix");
    for (size_t i = 0; i < meshes.size(); ++i) {
        if (!meshes[i]) throw std::invalid_argument("A mesh to be merged is missing");
        _elements.push_back({.meshData = BatcherUtils::DescribeMesh(*meshes[i], scan), .transform = matrices[i]});
    }
    CalculateBatchesLayoutsJob{{&_batch, 1}, _elements}.Run();
}

MeshData& ImmediateBatch::Declare(const VertexLayout& layout) {
    DeclareBuffers(_batch, layout, _output);
    return _output;
}

void ImmediateBatch::Apply(Mesh& result) {
    CalculateMeshBoundsJob{{&_batch, 1}, _elements}.Run();
    // The buffers are given away here, so the reference from Declare must not be used for their
    // data afterwards.
    result.Apply(std::move(_output), _batch.bounds.value_or(Bounds()));
}

}  // namespace fernwick

#pragma once

#include "engine/jobs/Jobs.h"
#include "engine/render/mesh/Mesh.h"
#include "game/visuals/batcher/BatcherUtils.h"

namespace fernwick {

/// One merge that its caller waits for: lay it out, `Declare` its vertex, `Write` it. The meshes must outlive it.
class ImmediateBatch {
public:
    /// Throws `std::invalid_argument` for a missing mesh or matrix.
    ImmediateBatch(std::span<const Asset<Mesh>> meshes, std::span<const Mat4> matrices, const Mat4& worldToBatch,
                   BatcherUtils::Scan scan);

    const BatchData& Batch() const { return _batch; }
    std::span<const BatchElementData> Elements() const { return _elements; }
    /// All that any of the meshes has.
    VertexAttributeFlags Attributes() const { return _batch.availableAttributes; }

    /// Returns the data that the job is to fill.
    MeshData& Declare(const VertexLayout& layout);

    /// Runs the job for every element, and hands the outcome to the mesh.
    template <class Job>
    void Write(Job job, Mesh& result) {
        const int count = static_cast<int>(_elements.size());
        Jobs::ParallelFor(count, BatcherUtils::GetInnerLoopCounts(count, Jobs::WorkerCount()), job).Complete();
        Apply(result);
    }

private:
    void Apply(Mesh& result);

    BatchData _batch;
    std::vector<BatchElementData> _elements;
    MeshData _output;
};

}  // namespace fernwick

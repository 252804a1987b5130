#pragma once

#include "game/visuals/batcher/data/BatchRecords.h"

namespace fernwick {

/// Writes one element's vertices and triangles into its batch. The layout of the batch's output decides what is
/// written and how precisely; whatever the element lacks is zero. Elements share no bytes, so any may run at once.
struct RawMeshBatchingJob {
    void Run(int index) const;

    std::span<const BatchData> BatchesData;
    std::span<const BatchElementData> ElementsToBatch;
};

/// The same for any placement: `toBatch` takes the element's vertices to the space of the output.
void WriteElement(const BatchElementData& element, const Mat4& toBatch, MeshData& output);

}  // namespace fernwick

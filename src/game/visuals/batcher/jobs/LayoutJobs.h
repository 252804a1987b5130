#pragma once

#include "game/visuals/batcher/data/BatchRecords.h"

namespace fernwick {

/// Lays each batch's elements end to end, and adds up its counts and attributes.
struct CalculateBatchesLayoutsJob {
    void Run() const;

    std::span<BatchData> Batches;
    std::span<BatchElementData> ElementsData;
};

/// Widens each batch's box by the boxes of its elements.
struct CalculateMeshBoundsJob {
    void Run() const;

    std::span<BatchData> Batches;
    std::span<const BatchElementData> ElementData;
};

/// The same boxes, with each corner taken into the world and then into the batch's space, rather than through the
/// product of the two matrices.
struct CalculateCompressedMeshBoundsJob {
    void Run() const;

    std::span<BatchData> Batches;
    std::span<const BatchElementData> ElementData;
};

/// Makes `output` the place where a batch that has been laid out is written, as one sub-mesh. Its memory is reused
/// and not cleared.
void DeclareBuffers(BatchData& batch, const VertexLayout& layout, MeshData& output);

}  // namespace fernwick

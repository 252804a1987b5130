/*
 * Gives each element its range in its batch's shared buffers, fits a box around each batch, and
 * sizes the output to hold the result. The jobs add to batch records that many elements share, so
 * each is a plain serial loop. DeclareBuffers sizes the streams and indices from the totals that
 * the layout job leaves, and so has to come after it.
 */
#include "game/visuals/batcher/jobs/LayoutJobs.h"

namespace fernwick {
namespace {

void ResizeForOverwrite(std::vector<std::byte>& bytes, size_t size) {
    if (size > bytes.capacity()) {
        // With room to spare, since a batch grows by a prop at a time; and without carrying the old bytes over.
        bytes.clear();
        // A need of 1000 bytes reserves 1250, so later sizes up to that allocate nothing.
        bytes.reserve(size + size / 4);
    }
    bytes.resize(size);
}

}  // namespace

void CalculateBatchesLayoutsJob::Run() const {
    for (BatchElementData& element : ElementsData) {
        BatchData& batch = Batches[element.batchIndex];
        // The totals so far are where this element starts: with 24 and 36 vertices, two elements
        // start at 0 and 24 and leave a total of 60. The totals must be zero before the run.
        element.verticesStart = batch.verticesCount;
        element.indicesStart = batch.indicesCount;
        batch.verticesCount += element.meshData.vertexCount;
        batch.indicesCount += element.meshData.indicesCount;
        batch.availableAttributes |= element.meshData.availableAttributes;
    }
}

void CalculateMeshBoundsJob::Run() const {
    for (const BatchElementData& element : ElementData) {
        BatchData& batch = Batches[element.batchIndex];
        const Bounds box = element.meshData.bounds.Transformed(batch.parentTransform * element.transform);
        // The first box seeds the batch, so the origin is not drawn into its bounds.
        if (!batch.bounds) batch.bounds = box;
        batch.bounds->Encapsulate(box);
    }
}

void CalculateCompressedMeshBoundsJob::Run() const {
    for (const BatchElementData& element : ElementData) {
        BatchData& batch = Batches[element.batchIndex];
        const Bounds& own = element.meshData.bounds;
        const auto corner = [&](int index) {
            return TransformPoint(batch.parentTransform, TransformPoint(element.transform, own.Corner(index)));
        };
        Bounds box{corner(0), Vector::Zero};
        for (int index = 1; index < 8; ++index) box.Encapsulate(corner(index));
        if (!batch.bounds) batch.bounds = box;
        batch.bounds->Encapsulate(box);
    }
}

void DeclareBuffers(BatchData& batch, const VertexLayout& layout, MeshData& output) {
    output.layout = layout;
    output.vertexCount = batch.verticesCount;
    for (int stream = 0; stream < MaxVertexStreams; ++stream) {
        // Widened before the product, so a large batch does not overflow an int.
        ResizeForOverwrite(output.streams[stream], static_cast<size_t>(batch.verticesCount) * layout.Stride(stream));
    }
    output.indexFormat = batch.IndicesFormat();
    const size_t indexSize = output.indexFormat == IndexFormat::UInt16 ? sizeof(uint16_t) : sizeof(uint32_t);
    ResizeForOverwrite(output.indices, batch.indicesCount * indexSize);
    output.subMeshes.assign(1, {0, batch.indicesCount});
    // Only the address is kept, so the output has to stay in place until the batch is written.
    batch.output = &output;
}

}  // namespace fernwick

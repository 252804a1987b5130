#pragma once

#include "game/visuals/batcher/core/InternalTransformAccessCollection.h"
#include "game/visuals/batcher/data/BatchRecords.h"

namespace fernwick {

/// One group as its collect job sees it. Every span has an entry for each element.
struct GroupCollectData {
    std::span<const UnsafeTransformAccess> Transforms;
    std::span<const CustomMeshData> MeshesData;
    std::span<TransformBasedBatchSharedData> SharedData;
    /// 1 for an element whose pose may have changed since its last rest test; the test clears it.
    std::span<uint8_t> Moved;
    int GroupIndex = 0;

    std::span<BatchElementData> Candidates;  ///< Out. Those that may not be merged say `CannotBeBatched`.
    std::span<int> HashPerElement;           ///< Out. A candidate's index plus one, else 0.

    void WriteCandidate(int index, BatchState state) const;
    /// Each element as a candidate, from what `DefaultSelectorJob` found of it.
    void WriteCandidatesFound() const;
};

/// Finds the elements that have come to rest. It leaves them to be written as candidates only if the group is to be
/// merged again: most frames keep what was merged, and a resting element's candidate is a pose and a mesh's place.
/// One that rests and has not moved since its last test is not tested again: the test would find it as still as
/// before, and its time only further run down.
struct DefaultSelectorJob {
    void Run(int index) const;

    GroupCollectData Group;
    float CurrentTime = 0;
    PerGroupResult* Result = nullptr;
};

/// Takes the elements that were last found resting, wherever they are now.
struct ForceBatchCopyJob {
    void Run(int index) const;

    GroupCollectData Group;
};

/// Sets one of `PerGroupResult`'s flags from any thread.
void RaiseFlag(int& flag);

}  // namespace fernwick

#pragma once

#include <vector>

#include "game/visuals/batcher/data/BatchRecords.h"

namespace fernwick {

struct SlabInfo {
    int StartOffset = 0;
    int Capacity = 0;
    int UsedCount = 0;
    bool IsActive = false;
};

/// The records of all groups' elements, side by side, each group in a slab of its own. A slab moves when one before
/// it grows, so keep its handle and not its place. No job may be reading the pool while it changes.
class BatchElementPool {
public:
    static constexpr int MinSlabCapacity = 32;
    static constexpr int InitialPoolReserve = 512;

    BatchElementPool();

    int PoolLength() const { return static_cast<int>(_sharedData.size()); }
    /// Like everything that takes a handle, throws `std::out_of_range` for one that was never given out.
    SlabInfo GetSlabInfo(int slabHandle) const { return _slabs.at(slabHandle); }
    int GetGlobalIndex(int slabHandle, int localIndex) const { return _slabs.at(slabHandle).StartOffset + localIndex; }

    // The live records of a slab, until the pool next changes.
    std::span<TransformBasedBatchSharedData> SharedData(int slabHandle);
    std::span<const CustomMeshData> MeshesData(int slabHandle) const;

    int AllocateSlab(int initialElementCount);
    void FreeSlab(int slabHandle);

    /// Returns its index within the slab.
    int AddElement(int slabHandle, const TransformBasedBatchSharedData& sharedData, const CustomMeshData& meshData);
    /// The slab's last element fills the gap. Returns where that was, or -1 if nothing moved.
    int RemoveElement(int slabHandle, int localIndex);

private:
    void Resize(int length);
    void GrowSlab(SlabInfo& slab);
    void TryShrinkTail();

    std::vector<TransformBasedBatchSharedData> _sharedData;
    std::vector<CustomMeshData> _meshesData;
    std::vector<SlabInfo> _slabs;
    std::vector<int> _freeSlabHandles;
};

}  // namespace fernwick

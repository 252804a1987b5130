/*
 * Keeps two parallel arrays of element records and carves them into slabs, one run of places for
 * each handle. New slabs go at the end, a full one doubles where it lies and pushes the later ones
 * back, and freeing gives back only space at the tail. Both arrays grow and shrink together, so
 * one index fits both.
 */
#include "game/visuals/batcher/core/BatchElementPool.h"

#include <bit>

namespace fernwick {

BatchElementPool::BatchElementPool() {
    _sharedData.reserve(InitialPoolReserve);
    _meshesData.reserve(InitialPoolReserve);
}

std::span<TransformBasedBatchSharedData> BatchElementPool::SharedData(int slabHandle) {
    const SlabInfo& slab = _slabs.at(slabHandle);
    return std::span(_sharedData).subspan(slab.StartOffset, slab.UsedCount);
}

std::span<const CustomMeshData> BatchElementPool::MeshesData(int slabHandle) const {
    const SlabInfo& slab = _slabs.at(slabHandle);
    return std::span(_meshesData).subspan(slab.StartOffset, slab.UsedCount);
}

int BatchElementPool::AllocateSlab(int initialElementCount) {
    // Rounded up to a power of two, and at least 32: a request for 0 gets 32 places, one for 33
    // gets 64.
    const auto capacity = static_cast<int>(std::bit_ceil<unsigned>(Max(initialElementCount, MinSlabCapacity)));
    const SlabInfo slab{.StartOffset = PoolLength(), .Capacity = capacity, .IsActive = true};
    Resize(PoolLength() + capacity);
    if (_freeSlabHandles.empty()) {
        _slabs.push_back(slab);
        return static_cast<int>(_slabs.size()) - 1;
    }
    const int handle = _freeSlabHandles.back();
    _freeSlabHandles.pop_back();
    _slabs[handle] = slab;
    return handle;
}

void BatchElementPool::FreeSlab(int slabHandle) {
    SlabInfo& slab = _slabs.at(slabHandle);
    if (!std::exchange(slab.IsActive, false)) return;
    slab.UsedCount = 0;
    _freeSlabHandles.push_back(slabHandle);
    TryShrinkTail();
}

int BatchElementPool::AddElement(int slabHandle, const TransformBasedBatchSharedData& sharedData,
                                 const CustomMeshData& meshData) {
    SlabInfo& slab = _slabs.at(slabHandle);
    if (slab.UsedCount >= slab.Capacity) GrowSlab(slab);
    _sharedData[slab.StartOffset + slab.UsedCount] = sharedData;
    _meshesData[slab.StartOffset + slab.UsedCount] = meshData;
    return slab.UsedCount++;
}

int BatchElementPool::RemoveElement(int slabHandle, int localIndex) {
    SlabInfo& slab = _slabs.at(slabHandle);
    const int last = --slab.UsedCount;
    if (localIndex == last) return -1;
    _sharedData[slab.StartOffset + localIndex] = _sharedData[slab.StartOffset + last];
    _meshesData[slab.StartOffset + localIndex] = _meshesData[slab.StartOffset + last];
    return last;
}

void BatchElementPool::Resize(int length) {
    _sharedData.resize(length);
    _meshesData.resize(length);
}

void BatchElementPool::GrowSlab(SlabInfo& slab) {
    const int end = slab.StartOffset + slab.Capacity;
    _sharedData.insert(_sharedData.begin() + end, slab.Capacity, {});
    _meshesData.insert(_meshesData.begin() + end, slab.Capacity, {});
    for (SlabInfo& other : _slabs) {
        // Freed slabs keep a stale offset, which `AllocateSlab` overwrites before the handle is
        // used again. With slabs of 32 at 0 and 32, growing the first moves the second to 64.
        if (other.IsActive && other.StartOffset >= end) other.StartOffset += slab.Capacity;
    }
    slab.Capacity *= 2;
}

// A gap between active slabs stays. With slabs of 32 at 0, 32 and 64, freeing the middle one
// leaves the length at 96; freeing the last one then cuts it to 32.
void BatchElementPool::TryShrinkTail() {
    int end = 0;
    for (const SlabInfo& slab : _slabs) {
        if (slab.IsActive) end = Max(end, slab.StartOffset + slab.Capacity);
    }
    Resize(end);
}

}  // namespace fernwick

#include "game/visuals/batcher/core/BatchElementPool.h"

#include <bit>

namespace fernwick {

BatchElementPool::BatchElementPool() {
    _sharedData.reserve(InitialPoolReserve);
    _meshesData.reserve(InitialPoolReserve);
}

std::span<TransformBasedBatchSharedData> BatchElementPool::SharedData(int slabHandle) {
    const SlabInfo& slab = _slabs.at(slabHandle);
    return std::span(_sharedData).subspan(slab.startOffset, slab.usedCount);
}

std::span<const CustomMeshData> BatchElementPool::MeshesData(int slabHandle) const {
    const SlabInfo& slab = _slabs.at(slabHandle);
    return std::span(_meshesData).subspan(slab.startOffset, slab.usedCount);
}

int BatchElementPool::AllocateSlab(int initialElementCount) {
    const auto capacity = static_cast<int>(std::bit_ceil<unsigned>(Max(initialElementCount, MinSlabCapacity)));
    const SlabInfo slab{.startOffset = PoolLength(), .capacity = capacity, .isActive = true};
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
    if (!std::exchange(slab.isActive, false)) return;
    slab.usedCount = 0;
    _freeSlabHandles.push_back(slabHandle);
    TryShrinkTail();
}

int BatchElementPool::AddElement(int slabHandle, const TransformBasedBatchSharedData& sharedData,
                                 const CustomMeshData& meshData) {
    SlabInfo& slab = _slabs.at(slabHandle);
    if (slab.usedCount >= slab.capacity) GrowSlab(slab);
    _sharedData[slab.startOffset + slab.usedCount] = sharedData;
    _meshesData[slab.startOffset + slab.usedCount] = meshData;
    return slab.usedCount++;
}

int BatchElementPool::RemoveElement(int slabHandle, int localIndex) {
    SlabInfo& slab = _slabs.at(slabHandle);
    const int last = --slab.usedCount;
    if (localIndex == last) return -1;
    _sharedData[slab.startOffset + localIndex] = _sharedData[slab.startOffset + last];
    _meshesData[slab.startOffset + localIndex] = _meshesData[slab.startOffset + last];
    return last;
}

void BatchElementPool::Resize(int length) {
    _sharedData.resize(length);
    _meshesData.resize(length);
}

void BatchElementPool::GrowSlab(SlabInfo& slab) {
    const int end = slab.startOffset + slab.capacity;
    _sharedData.insert(_sharedData.begin() + end, slab.capacity, {});
    _meshesData.insert(_meshesData.begin() + end, slab.capacity, {});
    for (SlabInfo& other : _slabs) {
        if (other.isActive && other.startOffset >= end) other.startOffset += slab.capacity;
    }
    slab.capacity *= 2;
}

void BatchElementPool::TryShrinkTail() {
    int end = 0;
    for (const SlabInfo& slab : _slabs) {
        if (slab.isActive) end = Max(end, slab.startOffset + slab.capacity);
    }
    Resize(end);
}

}  // namespace fernwick

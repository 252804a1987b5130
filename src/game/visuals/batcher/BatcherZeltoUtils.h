#pragma once

#include <span>

#include "game/visuals/batcher/data/BatchRecords.h"

/// The batcher's arithmetic. All of it may run on any thread.
namespace fernwick::BatcherZeltoUtils {

/// 64-bit FNV-1a over the entries that are not 0.
uint64_t ComputeSparseArrayFNVHash(std::span<const int> entries);
/// The same over all entries, and then their number.
uint64_t ComputeArrayFNVHash(std::span<const int> entries);
uint32_t GetAreaHash(std::span<const std::byte> bytes);

/// The nearest half float, ties away from zero. Finite values must be smaller than 65520.
uint16_t FloatToHalf(float value);

/// Bytes of one vertex, in all streams together.
int CalculateAttributesSize(const VertexLayout& layout);

/// Whether the box reaches the front of every plane; touching counts.
bool TestPlanesAABB(std::span<const Plane, 6> planes, const Bounds& bounds);

}  // namespace fernwick::BatcherZeltoUtils

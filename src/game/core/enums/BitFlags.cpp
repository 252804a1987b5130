/*
 * Stores 256 bits in four 64-bit chunks, the lowest numbers in the first. An index divided by 64
 * picks the chunk, and the remainder picks the bit within it.
 */
#include "game/core/enums/BitFlags.h"

#include <bit>
#include <stdexcept>

#include <fmt/format.h>

namespace fernwick {
namespace {

// Takes 64 bits so that a large value is tested before it is narrowed.
void RequireBit(int64_t position, std::string_view argument) {
    if (position < 0 || position >= BitFlags::TotalBits) {
        throw std::out_of_range(fmt::format("BitFlags: {} is {}, outside 0..255", argument, position));
    }
}

}  // namespace

BitFlags::BitFlags(int64_t value, bool isBit) {
    if (!isBit) {
        RequireBit(value, "value");
        // Position 70 sets bit 6 of chunk 1. The one must be 64 bits wide, or shifts past 31 would
        // fail.
        _chunks[value / BitsPerChunk] = uint64_t{1} << value % BitsPerChunk;
    } else if (value == -1) {
        _chunks.fill(~uint64_t{0});
    } else {
        // Other negative patterns fill only the lowest chunk: -2 leaves bits 64 and up clear.
        _chunks[0] = static_cast<uint64_t>(value);
    }
}

int BitFlags::CountTrailingZeros(uint64_t value) { return std::countr_zero(value); }

bool BitFlags::HasFlagByIndex(int index) const {
    RequireBit(index, "index");
    return _chunks[index / BitsPerChunk] >> index % BitsPerChunk & 1;
}

std::vector<int> BitFlags::GetSetBitIndices() const {
    std::vector<int> indices;
    ForEachSetBit([&](int index) { indices.push_back(index); });
    return indices;
}

BitFlags BitFlags::operator&(const BitFlags& other) const {
    BitFlags result;
    for (int i = 0; i < ChunkCount; ++i) result._chunks[i] = _chunks[i] & other._chunks[i];
    return result;
}

BitFlags BitFlags::operator|(const BitFlags& other) const {
    BitFlags result;
    for (int i = 0; i < ChunkCount; ++i) result._chunks[i] = _chunks[i] | other._chunks[i];
    return result;
}

int32_t BitFlags::GetHashCode() const {
    uint32_t hash = 17;
    // Folds the upper half into the lower so that both count. Unsigned arithmetic makes the
    // overflow wrap.
    for (const uint64_t chunk : _chunks) hash = hash * 31 + static_cast<uint32_t>(chunk ^ chunk >> 32);
    return static_cast<int32_t>(hash);
}

std::string BitFlags::ToString() const {
    return fmt::format("{:064b}{:064b}{:064b}{:064b}", _chunks[3], _chunks[2], _chunks[1], _chunks[0]);
}

}  // namespace fernwick

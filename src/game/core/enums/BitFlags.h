#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace fernwick {

/// A set of the numbers 0 to 255. A setting that holds type keys is a `TypeMask`, which content writes by name.
class BitFlags {
public:
    static constexpr int TotalBits = 256;
    static constexpr int BitsPerChunk = 64;
    static constexpr int ChunkCount = TotalBits / BitsPerChunk;

    BitFlags() = default;
    /// With `isBit`, `value` is the pattern of the lowest 64 bits, but -1 stands for all 256. Without, it is the
    /// position of the only bit, and one outside the set throws.
    BitFlags(int64_t value, bool isBit);

    static BitFlags All() { return {-1, true}; }
    static int CountTrailingZeros(uint64_t value);

    const std::array<uint64_t, ChunkCount>& Chunks() const { return _chunks; }
    /// Throws for an index outside the set.
    bool HasFlagByIndex(int index) const;
    /// Rising.
    std::vector<int> GetSetBitIndices() const;
    /// Calls `visit` with each set index, rising, without making a list of them.
    template <class Visit>
    void ForEachSetBit(Visit visit) const {
        for (int chunk = 0; chunk < ChunkCount; ++chunk) {
            for (uint64_t bits = _chunks[chunk]; bits != 0; bits &= bits - 1)
                visit(chunk * BitsPerChunk + CountTrailingZeros(bits));
        }
    }

    BitFlags operator&(const BitFlags& other) const;
    BitFlags operator|(const BitFlags& other) const;
    BitFlags& operator|=(const BitFlags& other) { return *this = *this | other; }
    bool operator==(const BitFlags&) const = default;
    /// `== 0` asks whether it is empty, and `== -1` whether it is full.
    bool operator==(int pattern) const { return CompareWithInt(pattern); }
    bool CompareWithInt(int pattern) const { return *this == BitFlags(pattern, true); }

    int32_t GetHashCode() const;
    /// One digit for each bit, the highest first.
    std::string ToString() const;

private:
    std::array<uint64_t, ChunkCount> _chunks{};
};

}  // namespace fernwick

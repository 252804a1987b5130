#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace engine {
namespace detail {

inline constexpr std::array<uint32_t, 16> Crc32Nibbles = [] {
    std::array<uint32_t, 16> table{};
    for (uint32_t nibble = 0; nibble < 16; ++nibble) {
        uint32_t crc = nibble;
        for (int bit = 0; bit < 4; ++bit) crc = crc >> 1 ^ (crc & 1 ? 0xEDB88320u : 0);
        table[nibble] = crc;
    }
    return table;
}();

}  // namespace detail

constexpr uint32_t Crc32(std::string_view bytes) {
    uint32_t crc = ~0u;
    for (const char byte : bytes) {
        crc ^= uint8_t(byte);
        crc = crc >> 4 ^ detail::Crc32Nibbles[crc & 15];
        crc = crc >> 4 ^ detail::Crc32Nibbles[crc & 15];
    }
    return ~crc;
}

/// The number that stands for a name, such as an animator state or parameter. Content may hold it, so it never changes.
constexpr int32_t NameHash(std::string_view name) { return int32_t(Crc32(name)); }

/// Scrambles a number so that neighbours give unrelated results.
constexpr uint32_t MixBits(uint32_t bits) {
    bits = (bits ^ bits >> 16) * 0x7FEB352Du;
    bits = (bits ^ bits >> 15) * 0x846CA68Bu;
    return bits ^ bits >> 16;
}

/// Folds one more value into a running hash; the order counts.
constexpr uint64_t CombineHashes(uint64_t hash, uint64_t value) {
    hash = (hash ^ value) * 0x9E3779B97F4A7C15u + 1;
    return hash ^ hash >> 29;
}

}  // namespace engine

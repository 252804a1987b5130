#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Fingerprints that tell whether bytes have changed. None of them stands up to an attacker.
namespace engine {

/// 32 lower-case hexadecimal digits.
std::string Md5Hex(std::string_view bytes);

uint32_t XxHash32(std::span<const std::byte> bytes);
uint64_t XxHash(std::span<const std::byte> bytes, uint64_t seed = 0);
inline uint64_t XxHash(std::string_view text, uint64_t seed = 0) {
    return XxHash(std::as_bytes(std::span(text)), seed);
}

}  // namespace engine

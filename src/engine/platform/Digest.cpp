/*
 * Wraps OpenSSL's MD5 and two different xxHash algorithms, whose results cannot be compared with
 * each other.
 */
#include "engine/platform/Digest.h"

#include <array>
#include <stdexcept>

#include <fmt/format.h>
#include <openssl/evp.h>
#include <xxhash.h>

namespace engine {

std::string Md5Hex(std::string_view bytes) {
    std::array<unsigned char, 16> digest{};
    if (!EVP_Digest(bytes.data(), bytes.size(), digest.data(), nullptr, EVP_md5(), nullptr)) {
        throw std::runtime_error("MD5 is not available");
    }
    // Two digits for each byte, so that 0x0a gives "0a" and the length stays 32.
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

uint32_t XxHash32(std::span<const std::byte> bytes) { return XXH32(bytes.data(), bytes.size(), 0); }

uint64_t XxHash(std::span<const std::byte> bytes, uint64_t seed) {
    return XXH3_64bits_withSeed(bytes.data(), bytes.size(), seed);
}

}  // namespace engine

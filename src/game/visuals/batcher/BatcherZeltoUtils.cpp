/*
 * Stateless helpers that hash integer arrays and bytes, pack floats into halves, add up the size
 * of a vertex and test a box against six planes.
 */
#include "game/visuals/batcher/BatcherZeltoUtils.h"

#include <bit>

#include "engine/platform/Digest.h"

namespace fernwick::BatcherZeltoUtils {
namespace {

constexpr uint64_t FnvOffsetBasis = 0xCBF29CE484222325;
constexpr uint64_t FnvPrime = 0x100000001B3;

// Takes a whole entry at each step, not a byte, so the results differ from a bytewise FNV-1a.
// Negative entries are sign-extended to 64 bits, and the product wraps.
uint64_t Mix(uint64_t hash, int64_t value) { return (hash ^ static_cast<uint64_t>(value)) * FnvPrime; }

}  // namespace

uint64_t ComputeSparseArrayFNVHash(std::span<const int> entries) {
    uint64_t hash = FnvOffsetBasis;
    for (const int entry : entries) {
        // Zeros leave no trace, not even their position: {0, 5} and {5} hash alike.
        if (entry != 0) hash = Mix(hash, entry);
    }
    return hash;
}

uint64_t ComputeArrayFNVHash(std::span<const int> entries) {
    uint64_t hash = FnvOffsetBasis;
    for (const int entry : entries) hash = Mix(hash, entry);
    return Mix(hash, std::ssize(entries));
}

uint32_t GetAreaHash(std::span<const std::byte> bytes) { return XxHash32(bytes); }

uint16_t FloatToHalf(float value) {
    constexpr uint32_t FloatInfinity = 0x7F800000;
    const auto bits = std::bit_cast<uint32_t>(value);
    const uint32_t sign = bits >> 16 & 0x8000;
    const uint32_t magnitude = bits & 0x7FFFF000;
    if (magnitude >= FloatInfinity) return sign | (magnitude > FloatInfinity ? 0x7E00 : 0x7C00);
    // The product has a half's exponent bias, and is subnormal exactly where the half is.
    const auto rebiased = std::bit_cast<uint32_t>(std::bit_cast<float>(magnitude) * 0x1p-112f);
    // Adding half of the last kept bit rounds ties up, and a carry runs on into the exponent as it
    // should. For 1.0 the rebiased bits are 0x07800000, which gives 0x3C00.
    return static_cast<uint16_t>(sign | (rebiased + 0x1000) >> 13);
}

int CalculateAttributesSize(const VertexLayout& layout) {
    int size = 0;
    for (const VertexAttributeDescriptor& descriptor : layout.Attributes()) size += descriptor.Size();
    return size;
}

bool TestPlanesAABB(std::span<const Plane, 6> planes, const Bounds& bounds) {
    return std::ranges::none_of(planes, [&](const Plane& plane) {
        // Tests only the corner farthest along the normal; if that is behind the plane, so is the
        // whole box. A box outside near an edge of the volume may still pass.
        return plane.SignedDistance(bounds.center + glm::sign(plane.normal) * bounds.extents) < 0;
    });
}

}  // namespace fernwick::BatcherZeltoUtils

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/assets/Data.h"

namespace engine {

/// The 32 layers, named in config/layers.
namespace Layers {

inline constexpr int Count = 32;

/// -1 for an unknown name.
int Index(std::string_view name);
/// Empty for a layer that has none.
const std::string& Name(int layer);
/// The layer that content names.
int Read(const Data& name);

}  // namespace Layers

/// A set of layers. In content: a name, a list of names, "Everything", or {"except": [names]}.
struct LayerMask {
    uint32_t bits = 0;

    static const LayerMask Everything, Nothing;

    static constexpr LayerMask Of(int layer) { return {1u << layer}; }
    /// Throws for an unknown name.
    static LayerMask Of(std::initializer_list<std::string_view> names);
    static LayerMask FromData(const Data& data);

    constexpr bool Contains(int layer) const { return (bits >> layer & 1) != 0; }
    constexpr bool IsEmpty() const { return bits == 0; }

    constexpr LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
    constexpr LayerMask operator&(LayerMask other) const { return {bits & other.bits}; }
    constexpr LayerMask operator~() const { return {~bits}; }
    bool operator==(const LayerMask&) const = default;
};

inline constexpr LayerMask LayerMask::Everything{~0u};
inline constexpr LayerMask LayerMask::Nothing{0};

}  // namespace engine

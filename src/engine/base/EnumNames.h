#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct EnumEntry {
    std::string_view name;
    int value;
};

namespace detail {

/// The values at which names are looked for: -1 to 255, then the powers of two.
constexpr int EnumCandidateCount = 257 + 23;
constexpr int EnumCandidate(int index) { return index < 257 ? index - 1 : 1 << (index - 249); }

/// The compiler spells out each value that has a name in this function's signature.
template <auto... Values>
const char* SpellValues() {
    return __PRETTY_FUNCTION__;
}

template <class Enum, int... Indices>
const char* SpellCandidates(std::integer_sequence<int, Indices...>) {
    return SpellValues<static_cast<Enum>(EnumCandidate(Indices))...>();
}

std::vector<EnumEntry> ParseEnumEntries(std::string_view signature);

}  // namespace detail

/// The enumerators of an `enum class`, by rising value.
template <class Enum>
std::span<const EnumEntry> EnumEntries() {
    static const std::vector<EnumEntry> entries = detail::ParseEnumEntries(
        detail::SpellCandidates<Enum>(std::make_integer_sequence<int, detail::EnumCandidateCount>()));
    return entries;
}

/// Empty for a value without a name.
template <class Enum>
std::string_view EnumName(Enum value) {
    for (const EnumEntry& entry : EnumEntries<Enum>()) {
        if (static_cast<Enum>(entry.value) == value) return entry.name;
    }
    return {};
}

template <class Enum>
std::optional<Enum> ParseEnum(std::string_view name) {
    for (const EnumEntry& entry : EnumEntries<Enum>()) {
        if (entry.name == name) return static_cast<Enum>(entry.value);
    }
    return std::nullopt;
}

}  // namespace engine

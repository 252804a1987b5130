#include "engine/base/Ref.h"

#include <algorithm>
#include <array>
#include <climits>

#include "engine/base/TypeName.h"

namespace engine {

namespace detail {

void* CastByClass(void* address, const std::type_info& type, const std::type_info& from, const std::type_info& to,
                  void* (*cast)(void*)) {
    struct Known {
        const std::type_info* type = nullptr;
        const std::type_info* from = nullptr;
        const std::type_info* to = nullptr;
        ptrdiff_t offset = 0;
    };
    constexpr ptrdiff_t None = PTRDIFF_MIN;
    // Per thread, so that the workers' searches need no lock. Each pair of classes has a set of four places, and a
    // pair met anew pushes out the one that came in first: the handful of pairs that a loop asks for in turn, as a
    // blast does of each body it meets, stay side by side.
    constexpr int SetBits = 8;
    constexpr size_t Ways = 4;
    thread_local std::array<std::array<Known, Ways>, size_t{1} << SetBits> known;
    const auto bits = [](const std::type_info& info) {
        return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(&info));
    };
    // A class's record lies a few words from the next class's: the last multiplier is the golden ratio over a word's
    // eight bytes, so that a run of them falls evenly over the sets.
    const uint64_t mix =
        (bits(type) ^ (bits(from) * 0x9E3779B97F4A7C15u) ^ (bits(to) * 0xC2B2AE3D27D4EB4Fu)) * 0x13C6EF372FE94F83u;
    std::array<Known, Ways>& set = known[static_cast<size_t>(mix >> (64 - SetBits))];
    char* const start = static_cast<char*>(address);
    for (const Known& each : set) {
        if (each.type == &type && each.from == &from && each.to == &to)
            return each.offset == None ? nullptr : start + each.offset;
    }
    void* const found = cast(address);
    std::move_backward(set.begin(), set.end() - 1, set.end());
    set[0] = {&type, &from, &to, found ? static_cast<char*>(found) - start : None};
    return found;
}

}  // namespace detail

void MissingReference::Throw(const std::type_info& pointerType, bool wasSet) {
    std::string_view name = TypeName(pointerType);
    name.remove_suffix(1);
    throw MissingReference(
        fmt::format("A reference to {} was used {}", name, wasSet ? "after its object was destroyed" : "while empty"));
}

}  // namespace engine

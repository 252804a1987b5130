#include "engine/base/Ref.h"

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
    constexpr int SlotBits = 10;
    // Per thread, so that the workers' searches need no lock; a pair that meets another in its slot is worked out
    // again, which costs no more than without the table.
    thread_local std::array<Known, size_t{1} << SlotBits> known;
    const auto bits = [](const std::type_info& info) {
        return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(&info));
    };
    const uint64_t mix = (bits(type) ^ (bits(from) * 0x9E3779B97F4A7C15u) ^ (bits(to) * 0xC2B2AE3D27D4EB4Fu));
    Known& slot = known[static_cast<size_t>((mix * 0xFF51AFD7ED558CCDu) >> (64 - SlotBits))];
    char* const start = static_cast<char*>(address);
    if (slot.type == &type && slot.from == &from && slot.to == &to)
        return slot.offset == None ? nullptr : start + slot.offset;
    void* const found = cast(address);
    slot = {&type, &from, &to, found ? static_cast<char*>(found) - start : None};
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

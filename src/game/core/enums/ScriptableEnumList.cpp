/*
 * Parses a type list from data and answers lookups by name or by number. `FromData` goes through
 * the items once, checking each against the entries kept so far with the same lookups that callers
 * use. Both lookups scan the vector in listed order.
 */
#include "game/core/enums/ScriptableEnumList.h"

#include "engine/assets/Codec.h"
#include "game/core/enums/BitFlags.h"

namespace fernwick {

ScriptableEnumList ScriptableEnumList::FromData(const Data& data) {
    ScriptableEnumList list;
    int next = 0;
    for (const Data& item : data.Items()) {
        // With `"A", ["B", 5], "C"` the numbers are 0, 5 and 6: a bare name takes `next`, and a
        // pair resets the count.
        const Entries entry =
            item.IsString() ? Entries{item.String(), next} : Entries{item[0].String(), item[1].As<int>()};
        if (entry.value < 0 || entry.value >= BitFlags::TotalBits) item.Fail("the number must be from 0 to 255");
        if (list.ValueOf(entry.name)) item.Fail(fmt::format("\"{}\" is listed twice", entry.name));
        if (const std::string_view other = list.NameOf(entry.value); !other.empty()) {
            item.Fail(fmt::format("\"{}\" has the number {} already", other, entry.value));
        }
        list._entries.push_back(entry);
        next = entry.value + 1;
    }
    return list;
}

// An optional, because 0 is a valid number.
std::optional<int> ScriptableEnumList::ValueOf(std::string_view name) const {
    const auto found = std::ranges::find(_entries, name, &Entries::name);
    return found != _entries.end() ? std::optional(found->value) : std::nullopt;
}

// The view points into the list's own string, so it must not outlive the list.
std::string_view ScriptableEnumList::NameOf(int value) const {
    const auto found = std::ranges::find(_entries, value, &Entries::value);
    return found != _entries.end() ? std::string_view(found->name) : std::string_view();
}

}  // namespace fernwick

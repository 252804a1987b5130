#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/core/Game.h"

namespace engine {
class Data;
}

namespace fernwick {

struct Entries {
    std::string name;
    int value = 0;
};

/// The names and numbers of one family of type keys. Content writes it as a list in which an entry is either
/// `["Name", number]` or just `"Name"`, which takes the number after the entry before it.
class ScriptableEnumList {
public:
    /// Refuses a name or a number that is used twice, and numbers that a mask cannot hold.
    static ScriptableEnumList FromData(const Data& data);

    const std::vector<Entries>& EntriesList() const { return _entries; }
    std::optional<int> ValueOf(std::string_view name) const;
    /// Empty for a number that is not listed.
    std::string_view NameOf(int value) const;

private:
    std::vector<Entries> _entries;
};

}  // namespace fernwick

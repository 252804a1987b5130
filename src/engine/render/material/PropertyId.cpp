/*
 * Gives each distinct property name one index in a table shared by the whole program and guarded
 * by a mutex.
 */
#include "engine/render/material/PropertyId.h"

#include <deque>
#include <mutex>
#include <unordered_map>

namespace engine {
namespace {

/// Ids are kept in constants, so the table lasts as long as the program.
struct NameTable {
    std::mutex mutex;
    // A deque does not move its strings when it grows at the end, so the map's keys and the
    // references that Name() returns stay valid.
    std::deque<std::string> names{""};
    std::unordered_map<std::string_view, int> indices{{"", 0}};
};

NameTable& Table() {
    static NameTable table;
    return table;
}

}  // namespace

PropertyId::PropertyId(std::string_view name) {
    NameTable& table = Table();
    const std::scoped_lock lock(table.mutex);
    if (const auto found = table.indices.find(name); found != table.indices.end()) {
        _index = found->second;
        return;
    }
    _index = static_cast<int>(table.names.size());
    table.indices.emplace(table.names.emplace_back(name), _index);
}

const std::string& PropertyId::Name() const {
    NameTable& table = Table();
    const std::scoped_lock lock(table.mutex);
    return table.names[_index];
}

// Name() has released the mutex before the constructor locks it again.
PropertyId PropertyId::TextureTransform() const { return Name() + "_ST"; }

}  // namespace engine

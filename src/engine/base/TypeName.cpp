/*
 * Turns a type's internal name into a readable one, once per type, and keeps it in a table under a
 * mutex.
 */
#include "engine/base/TypeName.h"

#include <typeindex>

#include <cxxabi.h>

namespace engine {
namespace {

struct Names {
    std::string full;
    std::string bare;
};

Names Demangle(const std::type_info& type) {
    const std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                      std::free);
    const std::string full = text ? text.get() : type.name();
    // Searching back from the first angle bracket skips scopes inside template arguments:
    // a::B<c::D> becomes B<c::D>.
    const size_t scope = full.rfind("::", full.find('<'));
    return {full, scope == std::string::npos ? full : full.substr(scope + 2)};
}

const Names& NamesOf(const std::type_info& type) {
    static std::mutex mutex;
    // Entries are never erased and a rehash does not move them, so references handed out stay good
    // after the lock is released.
    static std::unordered_map<std::type_index, Names> known;
    const std::lock_guard lock(mutex);
    const auto found = known.find(type);
    return found != known.end() ? found->second : known.emplace(type, Demangle(type)).first->second;
}

}  // namespace

const std::string& FullTypeName(const std::type_info& type) { return NamesOf(type).full; }

const std::string& TypeName(const std::type_info& type) { return NamesOf(type).bare; }

}  // namespace engine

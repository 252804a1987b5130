#include "engine/scene/loading/CodePrefab.h"

namespace engine {
namespace {

// Filled by the constructors of objects at namespace scope, so it must exist before the first of them runs.
std::vector<std::string_view>& Declared() {
    static std::vector<std::string_view> addresses;
    return addresses;
}

}  // namespace

CodePrefab::CodePrefab(std::string_view address) : _address(address) { Declared().push_back(address); }

const std::vector<std::string_view>& CodePrefab::All() { return Declared(); }

}  // namespace engine

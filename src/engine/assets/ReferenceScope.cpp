/*
 * Keeps a stack of scopes for each thread, linked through `_outer`, and has the base scope refuse
 * references.
 */
#include "engine/assets/ReferenceScope.h"

namespace engine {
namespace {

constexpr std::string_view OnlyInScenes = "only a scene or a prefab can refer to an object";

thread_local ReferenceScope* current = nullptr;

}  // namespace

ReferenceScope::ReferenceScope() : _outer(std::exchange(current, this)) {}

// Scopes must end in the reverse order of their creation and on the same thread, or `current`
// would point to a dead one.
ReferenceScope::~ReferenceScope() { current = _outer; }

ReferenceScope* ReferenceScope::Current() { return current; }

ReferenceScope& ReferenceScope::Require(const Data& place) {
    if (!current) place.Fail(OnlyInScenes);
    return *current;
}

Object* ReferenceScope::Resolve(const Data& path, const std::type_info&, Filter) { path.Fail(OnlyInScenes); }

ErasedDelegate ReferenceScope::Bind(const Data& binding, const std::type_info*) { binding.Fail(OnlyInScenes); }

}  // namespace engine

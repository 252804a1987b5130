#include "engine/base/Ref.h"

#include "engine/base/TypeName.h"

namespace engine {

void MissingReference::Throw(const std::type_info& pointerType, bool wasSet) {
    std::string_view name = TypeName(pointerType);
    name.remove_suffix(1);
    throw MissingReference(
        fmt::format("A reference to {} was used {}", name, wasSet ? "after its object was destroyed" : "while empty"));
}

}  // namespace engine

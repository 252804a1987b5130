/*
 * Translates between key names and numbers through the list asset at a given address, which is
 * requested anew on each call.
 */
#include "game/core/enums/ScriptableEnum.h"

#include "engine/assets/Assets.h"
#include "game/core/enums/ScriptableEnumList.h"

namespace fernwick {

int ScriptableEnum::ReadValue(std::string_view listAddress, const Data& name) {
    const std::optional<int> value = Assets::Load<ScriptableEnumList>(listAddress)->ValueOf(name.String());
    // Relies on the failure throwing, since the value is dereferenced next.
    if (!value) name.Fail(fmt::format("\"{}\" is not listed in {}", name.String(), listAddress));
    return *value;
}

std::string ScriptableEnum::NameIn(std::string_view listAddress, int value) {
    const auto list = Assets::Load<ScriptableEnumList>(listAddress);
    const std::string_view name = list->NameOf(value);
    // An empty name means unlisted, so 7 becomes "7".
    return name.empty() ? std::to_string(value) : std::string(name);
}

}  // namespace fernwick

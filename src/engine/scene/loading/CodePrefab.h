#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/Prefab.h"

namespace engine {

/// A prefab that code makes by its address, where no setting names it. Declare it once, at namespace scope: the
/// declarations are gathered as the program starts, so that the tools which survey the content meet these prefabs too.
class CodePrefab {
public:
    explicit CodePrefab(std::string_view address);

    std::string_view Address() const { return _address; }
    /// Loads it on first use; throws `ContentError` as `Assets::Load` does.
    Asset<Prefab> Load() const { return Assets::Load<Prefab>(_address); }

    /// Every declared address, in the order in which the program met them.
    static const std::vector<std::string_view>& All();

private:
    std::string_view _address;
};

}  // namespace engine

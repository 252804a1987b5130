#pragma once

#include "game/core/Game.h"

namespace engine {
class Renderer;
}

namespace fernwick {

/// Has renderers that a fade area may tint.
class IFadable {
public:
    virtual ~IFadable() = default;
    virtual const std::vector<Ref<Renderer>>& Renderers() const = 0;
};

}  // namespace fernwick

#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// Something that the aquarium's shark goes for: it swims to it, carries it to its mouth and then calls
/// `SharkInteract`.
class ISharkInteractable {
public:
    /// Where the shark goes for it.
    virtual SceneObject& Transform() const = 0;
    virtual void SharkInteract() = 0;

protected:
    ~ISharkInteractable() = default;
};

}  // namespace fernwick

#pragma once

#include "engine/scene/Layers.h"
#include "game/core/Game.h"

namespace fernwick {

class IServable;

/// A spot on a table or the bar where a waiter sets drinks down and collects what stands there.
class ServPoint final : public Component {
public:
    static void Describe(Schema<ServPoint>& schema);
    static constexpr int MaxColliders = 6;  ///< A look sees no more than this.

    /// What stands within reach of the spot, each item once.
    /// Lists what lies on it, each once, into `servables`, which it empties first: a list kept by the caller keeps its
    /// room from one look to the next.
    void CheckForNearServables(std::vector<Ref<IServable>>& servables) const;

private:
    float _detectServableRadius = 0.1f;  ///< Metres.
    LayerMask _detectMask = LayerMask::Of({"Pickups"});
};

}  // namespace fernwick

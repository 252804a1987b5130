#pragma once

#include "engine/scene/services/Service.h"
#include "game/core/Game.h"

namespace fernwick {

class ItemUseReporter;

/// Every enabled item use reporter of the scene, announced as they come and go, so that a quest that starts late
/// finds the items through `Reporters` and one that starts early hears of them through `OnRegistered`.
class ItemUseReporterRegistry final : public Service {
public:
    Event<ItemUseReporter&> OnRegistered;
    Event<ItemUseReporter&> OnUnregistered;

    /// Announced only when it was not listed yet.
    void Register(ItemUseReporter& reporter);
    /// Announced only when it was listed.
    void Unregister(ItemUseReporter& reporter);
    /// In the order they registered.
    const std::vector<Ref<ItemUseReporter>>& Reporters() const { return _reporters; }

private:
    std::vector<Ref<ItemUseReporter>> _reporters;
};

}  // namespace fernwick

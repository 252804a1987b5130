#pragma once

#include "game/messes/scraper/ScrapperCleanablesContainer.h"
#include "game/player/items/ItemBase.h"

namespace fernwick {

/// A gum or chocolate patch, as something to look at and scrape: on offer until a piece of it has come off.
class ScrapperCleanableItem final : public ItemBase {
public:
    static void Describe(Schema<ScrapperCleanableItem>& schema);

    bool Available() const override {
        return !_container->IsInDisconnectProcess() && !_container->IsFullyDisconnected();
    }

private:
    Ref<ScrapperCleanablesContainer> _container;
};

}  // namespace fernwick

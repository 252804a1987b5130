#pragma once

#include "game/messes/scraper/ScrapperCleanablesContainer.h"
#include "game/player/items/ItemBase.h"

namespace fernwick {

/// A gum or chocolate patch, as something to look at and scrape: on offer until a piece of it has come off. A grab
/// at a patch of gum takes the piece of it nearest the crosshair, which stretches out while it still sticks.
class ScrapperCleanableItem final : public ItemBase, public IInteractable {
public:
    static void Describe(Schema<ScrapperCleanableItem>& schema);

    bool Available() const override {
        return !_container->IsInDisconnectProcess() && !_container->IsFullyDisconnected();
    }
    /// Only a patch with pieces that stretch can be taken hold of.
    Ref<IInteractable> Interactable() const override;
    void Interact() override;

private:
    void Start() override;

    Ref<ScrapperCleanablesContainer> _container;
    bool _stretches = false;
};

}  // namespace fernwick

#pragma once

#include "game/core/Game.h"
#include "game/core/enums/TypeKeys.h"

namespace fernwick {

class ItemUseReporterRegistry;
class Pickup;

/// Turns an item's own use into the one report that quests listen to. A derived reporter lives with its item,
/// listens to that item's event and calls `NotifyUsed` for each use. It is known to the registry while it is enabled,
/// so that pooled items taken out later are found too.
class ItemUseReporter : public Component {
public:
    static void Describe(Schema<ItemUseReporter>& schema);

    /// The item was used once.
    Event<ItemUseReporter&> OnUsed;

    Ref<Pickup> GetPickup() const { return _pickup; }
    /// Missing when the pickup is.
    PickupTypes PickupType() const;

    void NotifyUsed() { OnUsed(*this); }

protected:
    void Inject(Container& services) override;
    void OnEnable() override;
    void OnDisable() override;

    /// Starts listening to the item's own event.
    virtual void Subscribe() = 0;
    virtual void Unsubscribe() = 0;

private:
    Ref<Pickup> _pickup;

    Ref<ItemUseReporterRegistry> _registry;
};

}  // namespace fernwick

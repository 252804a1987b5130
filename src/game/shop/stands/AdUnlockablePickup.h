#pragma once

#include "game/core/Game.h"
#include "game/player/items/tools/HandedOutTool.h"

namespace fernwick {

class AdWorldButton;
class MobileCustomAnalytics;
class Pickup;
class PickupPoolingItem;
class SaveService;
class SocketBase;
class ToolPickupService;
class WorldButton;

/// A stand whose tool is the player's for good after one advertisement: from then on its button puts a fresh copy in
/// the hand, and the one on show stays where it is. The unlock is saved with the shop's.
class AdUnlockablePickup final : public Component {
public:
    static void Describe(Schema<AdUnlockablePickup>& schema);

    void OnAdWatched();
    void GrabItem();
    void UpdateObjectsOnUnlock(bool unlocked);

private:
    void Inject(Container& services) override;
    void Start() override;
    void OnEnable() override;

    std::string _id;  ///< The key of its unlock in the save.
    Ref<AdWorldButton> _adButton;
    Ref<WorldButton> _pickupButton;     ///< Takes a copy, once unlocked.
    std::vector<Ref<Pickup>> _pickups;  ///< On show; the first one's kind is handed out.
    std::vector<Ref<SocketBase>> _sockets;
    std::vector<Ref<SceneObject>> _objectsToHideOnUnlock;
    std::vector<Ref<SceneObject>> _objectToShowOnUnlock;

    Ref<SaveService> _saveService;
    Ref<MobileCustomAnalytics> _analytics;
    Ref<ToolPickupService> _toolPickupService;

    Ref<PickupPoolingItem> _poolingItem;
    HandedOutTool _previousItem{*this};
};

}  // namespace fernwick

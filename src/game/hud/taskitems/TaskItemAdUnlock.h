#pragma once

#include "game/core/Game.h"

namespace fernwick {

class AdWorldButton;
class HandsGrabber;
class MobileCustomAnalytics;
class Pickup;
class TaskItem;

/// The advertisement button beside an earned task item, shown for as long as the item waits for one. When the
/// advertisement pays out the item is unlocked and its reward is put straight into the player's hand.
class TaskItemAdUnlock final : public Component {
public:
    static void Describe(Schema<TaskItemAdUnlock>& schema);

    void RefreshVisibility();
    void SetAdButtonActive(bool active);
    void OnAdWatched();
    void GrabPickup();

    /// Takes the pickup out of its socket, empties the right hand and puts the pickup in it at once.
    static void GiveToHand(Pickup& pickup, HandsGrabber& hand);

private:
    void Inject(Container& services) override;
    void OnEnable() override;
    void Start() override { RefreshVisibility(); }

    Ref<TaskItem> _taskItem;
    Ref<AdWorldButton> _adButton;
    Ref<SceneObject> _adCanvas;  ///< Shown with the button.

    Ref<HandsGrabber> _handsGrabber;
    Ref<MobileCustomAnalytics> _mobileCustomAnalytics;
};

}  // namespace fernwick

#pragma once

#include "game/grab/hand/HandsGrabber.h"

namespace fernwick {

/// Remembers what was held lately, and by whom, so that whatever is hit can tell a throw from a nudge. An item that has
/// been let go stays in it until it has rested for a while.
class GrabHistory final : public Component {
public:
    static void Describe(Schema<GrabHistory>& schema);

    bool IsPickupInGrabHistory(const Pickup* pickup) const;
    bool IsPhysicItemInGrabHistory(const PhysicsBody* body) const { return MarkerOf(body) != nullptr; }
    /// Whether it is remembered, and the player was the last to hold it.
    bool IsPlayerGrabbed(const PhysicsBody* body) const;

    /// For whatever moves items without the hand.
    void ForceAddToHistory(Pickup& pickup, bool playerOrigin);
    /// Does nothing while something still holds the item.
    void ForceSetUngrabbedInHistory(const Pickup& pickup);
    void ForceRemoveFromHistory(const Pickup& pickup);

private:
    struct GrabbedMarkerData {
        Ref<Pickup> pickup;
        float grabbedDelay = 0;  ///< Seconds of rest that are left.
        bool isGrabbed = false;
        bool playerOrigin = false;
    };

    void Inject(Container& services) override { services.Fill(_handsGrabber); }
    void OnEnable() override;
    void Update() override;
    void OnGrabbed(GripBase& grip, HandType) { ForceAddToHistory(*grip.GetPickup(), true); }
    void OnReleased(GripBase& grip, HandType) { ForceSetUngrabbedInHistory(*grip.GetPickup()); }
    GrabbedMarkerData* MarkerOf(const Pickup& pickup);
    const GrabbedMarkerData* MarkerOf(const PhysicsBody* body) const;

    float _clearGrabbedMarkerDelay = 3;  ///< Seconds of rest after which an item is forgotten.

    Ref<HandsGrabber> _handsGrabber;
    std::vector<GrabbedMarkerData> _grabbedMarkerDatas;
};

}  // namespace fernwick

#pragma once

#include "game/player/items/IItem.h"

namespace fernwick {

class HandsGrabber;
class IHeldItemProvider;
class Pickup;
class SocketBase;
class Socketable;

/// Lets the player seat the held item in a socket that they look at, or take out what is in it.
class SocketPlaceableAdapter final : public Component, public IInteractable {
public:
    static void Describe(Schema<SocketPlaceableAdapter>& schema);

    bool Enabled() const { return CanPlace() || CanRemove(); }
    bool CanPlace() const;
    bool CanRemove() const;

    /// Previews the held item in the socket, or outlines the one that would come out.
    void OnHover();
    void OnDehover();
    /// Does whichever of the two is being shown.
    void Interact() override;

private:
    enum class HoverMode { None, Place, Remove };

    void Inject(Container& services) override;
    void Place();
    void Remove();

    Ref<SocketBase> _socket;
    bool _lockedAfterPlacing = false;  ///< What is placed stays for good.

    Ref<IHeldItemProvider> _heldItemProvider;
    Ref<HandsGrabber> _handsGrabber;

    HoverMode _hoverMode = HoverMode::None;
    Ref<Socketable> _previewSocketable;
    Ref<Pickup> _highlightedPickup;
};

}  // namespace fernwick

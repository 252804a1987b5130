#pragma once

#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/sockets/SocketBase.h"

namespace fernwick {

/// Shows where the item in the hand could go: an outline while it fits and the socket is empty, and a fill while it
/// hovers there.
class SocketPreview final : public Component {
public:
    static void Describe(Schema<SocketPreview>& schema);

private:
    void Inject(Container& services) override { services.Fill(_handsGrabber); }
    void Start() override;
    void OnHovered() { SetHover(true); }
    void OnUnhovered() { SetHover(false); }
    void SetHover(bool value) { _fill->SetActive(value); }
    void OnAttached();
    void OnUnattached(SocketBase& socket, Socketable& socketable);
    void OnGrab(GripBase& grip, HandType hand) { ProcessVisibility(grip, hand, true); }
    void OnUngrab(GripBase& grip, HandType hand) { ProcessVisibility(grip, hand, false); }
    void ProcessVisibility(GripBase& grip, HandType hand, bool isGrab);
    Routine OnDelayedGrab(Ref<Socketable> socketable);
    void ResetDelayedGrab() { _delayedGrab.Stop(); }

    /// Empty unless the grip's item is of the socket's category.
    Ref<Socketable> Fitting(const GripBase& grip) const;
    bool IsHeldByDisabledHand(const Socketable& socketable) const;
    /// Whether the hands that may show the outline still hold the grip, as it is let go by one.
    bool IsStillHeld(const GripBase& grip) const;
    /// Whether a held item keeps the outline up, as another is let go.
    bool KeepsOutline(const Socketable& socketable) const;
    void ShowOutlineFor(const Socketable& socketable);

    Ref<SocketBase> _socket;  ///< The nearest at or above it, unless given.
    Ref<SceneObject> _outline;
    Ref<SceneObject> _fill;
    bool _disableOnLeftHandGrab = false;  ///< No outline for an item in that hand.
    bool _disableOnRightHandGrab = false;

    Ref<HandsGrabber> _handsGrabber;

    std::vector<Ref<Socketable>> _socketables;  ///< The fitting items that are held.
    RoutineHandle _delayedGrab;
};

}  // namespace fernwick

#pragma once

#include <map>

#include "engine/scene/System.h"
#include "engine/ui/events/PointerEvent.h"

namespace engine {

struct Finger;

/// Turns fingers and the mouse into the calls of `IPointerHandler`, each pointer on its own.
class PointerSystem final : public System {
public:
    PointerSystem();

    void Add(IPointerRaycaster& raycaster);
    void Remove(IPointerRaycaster& raycaster);

    /// Fills `hits` with all that is under the point: screen canvases from the top, then the world from the nearest.
    void Raycast(Vec2 screenPoint, std::vector<PointerHit>& hits) const;

private:
    using Handlers = std::vector<Ref<IPointerHandler>>;
    using Message = void (IPointerHandler::*)(const PointerEvent&);

    struct Pointer {
        PointerEvent event;
        Handlers hovered;
        Handlers pressed;
        bool dragging = false;
    };

    void OnFingerDown(const Finger& finger);
    void OnFingerMove(const Finger& finger);
    void OnFingerUp(const Finger& finger);
    void FollowMouse();
    /// Moves the pointer and sends the exits and enters that are due.
    void Aim(Pointer& pointer, Vec2 position);
    static void Hover(Pointer& pointer, Handlers handlers);
    static Handlers HandlersOf(const PointerHit& hit);
    /// Takes copies: a handler may cause the pointer to be released.
    static void Send(Handlers handlers, Message message, PointerEvent event);

    std::vector<Ref<IPointerRaycaster>> _raycasters;
    std::map<int, Pointer> _fingers;  ///< By index. Entries are reused, never erased.
    Pointer _mouse;
    std::vector<PointerHit> _hits;
};

}  // namespace engine

/*
 * Turns finger events and a per-frame look at the mouse into handler calls. Each step aims a
 * pointer: the raycasters' hits are sorted, the front one gives the handlers at or above it, and a
 * change of those sends exits and enters. A press remembers the handlers it began on, and they get
 * the drags and the release wherever the pointer goes.
 */
#include "engine/ui/events/PointerSystem.h"

#include "engine/input/Input.h"
#include "engine/scene/Component.h"
#include "engine/scene/FrameLoop.h"

namespace engine {
namespace {

/// Pixels that a press must travel to become a drag.
constexpr float DragThreshold = 6.0f;

bool IsInFront(const PointerHit& a, const PointerHit& b) {
    if (a.onScreen != b.onScreen) return a.onScreen;
    return a.onScreen ? a.sortOrder > b.sortOrder : a.distance < b.distance;
}

}  // namespace

PointerSystem::PointerSystem() {
    Input::OnFingerDown().Add(this, &PointerSystem::OnFingerDown);
    Input::OnFingerMove().Add(this, &PointerSystem::OnFingerMove);
    Input::OnFingerUp().Add(this, &PointerSystem::OnFingerUp);
    FrameLoop::Insert(Phase::Input, "Pointers", this, &PointerSystem::FollowMouse, 1);
}

void PointerSystem::Add(IPointerRaycaster& raycaster) {
    // Of two canvases with one order, the younger is drawn on top, so it is asked first.
    const Ref<IPointerRaycaster> added = raycaster;
    _raycasters.insert(std::ranges::upper_bound(_raycasters, added, std::greater<>()), added);
}

void PointerSystem::Remove(IPointerRaycaster& raycaster) { std::erase(_raycasters, Ref(raycaster)); }

void PointerSystem::Raycast(Vec2 screenPoint, std::vector<PointerHit>& hits) const {
    hits.clear();
    for (const Ref<IPointerRaycaster>& raycaster : _raycasters) raycaster->Raycast(screenPoint, hits);
    // Stable, so that hits of equal order keep the sequence in which the raycasters were asked.
    std::ranges::stable_sort(hits, IsInFront);
}

void PointerSystem::OnFingerDown(const Finger& finger) {
    Pointer& pointer = _fingers[finger.index] = {};
    pointer.event = {.pointerId = finger.index, .position = finger.position, .pressPosition = finger.position};
    // The press takes over what the mouse hovered, so handlers still under it get no second enter.
    if (finger.isMouse) pointer.hovered = std::exchange(_mouse.hovered, {});

    Aim(pointer, finger.position);
    pointer.pressed = pointer.hovered;
    Send(pointer.pressed, &IPointerHandler::OnPointerDown, pointer.event);
}

void PointerSystem::OnFingerMove(const Finger& finger) {
    Pointer& pointer = _fingers[finger.index];
    Aim(pointer, finger.position);
    // Going from (100, 100) to (103, 104) is 5 pixels and no drag yet; 7 pixels begins one, which
    // then lasts until release, even back at the start.
    if (!pointer.dragging && Distance(finger.position, finger.startPosition) > DragThreshold) {
        pointer.dragging = true;
        Send(pointer.pressed, &IPointerHandler::OnBeginDrag, pointer.event);
    }
    if (pointer.dragging) Send(pointer.pressed, &IPointerHandler::OnDrag, pointer.event);
}

void PointerSystem::OnFingerUp(const Finger& finger) {
    // The entry is emptied before handlers run; the rest works on this local copy.
    Pointer pointer = std::exchange(_fingers[finger.index], {});
    if (finger.canceled) {
        // With nothing hovered any more, the pressed handlers cannot match below, so a cancelled
        // press never clicks.
        Hover(pointer, {});
    } else {
        Aim(pointer, finger.position);
    }

    Send(pointer.pressed, &IPointerHandler::OnPointerUp, pointer.event);
    if (pointer.pressed == pointer.hovered) Send(pointer.pressed, &IPointerHandler::OnPointerClick, pointer.event);
    if (pointer.dragging) Send(pointer.pressed, &IPointerHandler::OnEndDrag, pointer.event);

    // The mouse goes on hovering without an exit; a lifted finger still has its handlers here, and
    // the next line sends them theirs.
    if (finger.isMouse) _mouse.hovered = std::exchange(pointer.hovered, {});
    Hover(pointer, {});
}

void PointerSystem::FollowMouse() {
    const InputState& input = Input::State();
    if (input.IsCursorCaptured() || input.IsHeld(MouseButton::Left) || !input.HasFocus()) return Hover(_mouse, {});
    // A resting mouse is aimed again only while it hovers something, which may move away or be
    // disabled under it.
    if (!IsZero(input.MouseDelta()) || !_mouse.hovered.empty()) Aim(_mouse, input.MousePosition());
}

void PointerSystem::Aim(Pointer& pointer, Vec2 position) {
    Raycast(position, _hits);
    pointer.event.hit = _hits.empty() ? PointerHit{} : _hits.front();
    pointer.event.delta = position - std::exchange(pointer.event.position, position);
    Hover(pointer, HandlersOf(pointer.event.hit));
}

void PointerSystem::Hover(Pointer& pointer, Handlers handlers) {
    if (handlers == pointer.hovered) return;
    // The whole lists are compared: if one of two handlers on an object is disabled, the other
    // gets an exit and then an enter.
    Send(std::exchange(pointer.hovered, handlers), &IPointerHandler::OnPointerExit, pointer.event);
    Send(std::move(handlers), &IPointerHandler::OnPointerEnter, pointer.event);
}

PointerSystem::Handlers PointerSystem::HandlersOf(const PointerHit& hit) {
    Handlers handlers;
    if (!hit.interactable) return handlers;
    // The climb ends at the first object with an enabled handler, and all the enabled ones there
    // are taken.
    for (const SceneObject* object = hit.object; object && handlers.empty(); object = object->Parent()) {
        for (Component* component : object->Components()) {
            auto* handler = Cast<IPointerHandler>(component);
            if (handler && component->IsActiveAndEnabled()) handlers.push_back(handler);
        }
    }
    return handlers;
}

void PointerSystem::Send(Handlers handlers, Message message, PointerEvent event) {
    for (const Ref<IPointerHandler>& handler : handlers) {
        if (handler) Guarded("a pointer handler", [&] { (handler.Get()->*message)(event); });
    }
}

}  // namespace engine

#pragma once

#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace engine {

class SceneObject;

/// Something under a pointer: a graphic or a collider.
struct PointerHit {
    Ref<SceneObject> object;
    int layer = 0;             ///< The object's; a graphic on the default layer has its canvas's.
    bool interactable = true;  ///< False below a `CanvasGroup` that says so.
    bool onScreen = false;     ///< On a screen canvas, where the three below mean nothing.
    Vec3 worldPoint;
    Vec3 worldNormal;
    float distance = 0.0f;  ///< Metres from the camera.
    int sortOrder = 0;      ///< Of a screen canvas.
};

/// Positions are pixels from the bottom left of the screen.
struct PointerEvent {
    /// The mouse while its button is up.
    static constexpr int HoverId = -1;

    int pointerId = HoverId;  ///< The finger's index.
    Vec2 position;
    Vec2 delta;  ///< Since this pointer's last event.
    Vec2 pressPosition;
    PointerHit hit;  ///< What is in front at `position`; it may be another object than the handler's, or none.
};

/// For a component that wants pointers. They go to the nearest object, at or above the one hit, that has an enabled
/// handler. A pointer that went down on it stays with it, and its `OnPointerUp` always comes, even once disabled.
class IPointerHandler {
public:
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    /// After `OnPointerUp`, if it was lifted over the same handler.
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}

protected:
    ~IPointerHandler() = default;
};

/// Knows what lies under a point of the screen.
class IPointerRaycaster {
public:
    /// Adds its hits, front first.
    virtual void Raycast(Vec2 screenPoint, std::vector<PointerHit>& hits) = 0;

protected:
    ~IPointerRaycaster() = default;
};

}  // namespace engine

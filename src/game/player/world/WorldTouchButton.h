/*
 * Joins the gaze tracking of WorldControl to the touch interface: presses and drags that come in
 * through ITouchButton are raised as events that content can listen to, and Hovering answers from
 * the base class's gaze flag.
 */
#pragma once

#include "game/player/input/touch/ITouchButton.h"
#include "game/player/world/WorldControl.h"

namespace fernwick {

/// A control that a finger holds and drags directly.
class WorldTouchButton final : public WorldControl, public ITouchButton {
public:
    static void Describe(Schema<WorldTouchButton>& schema);

    Event<> OnTouchDown;
    Event<> OnTouchUp;
    /// Pixels.
    Event<Vec2> OnDragEvent;

    bool Hovering() const override { return IsLookedAt(); }
    bool MustHover() const override { return _mustHover; }
    bool AllowCameraMovementOnDrag() const override { return _allowCameraMovementOnDrag; }
    // Raised without asking MustHover or IsEnabled; the caller has those answers to go by.
    void OnPressDown() override { OnTouchDown(); }
    void OnPressUp() override { OnTouchUp(); }
    void OnDrag(Vec2 delta) override { OnDragEvent(delta); }

private:
    bool _mustHover = false;
    bool _allowCameraMovementOnDrag = false;
};

}  // namespace fernwick

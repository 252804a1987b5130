#pragma once

#include "engine/input/InputState.h"
#include "engine/scene/Component.h"
#include "engine/ui/events/PointerEvent.h"
#include "game/player/input/touch/ITouchButton.h"

namespace fernwick {

/// The touch surface. It follows one finger that the UI does not keep, and decides whether that taps the world, turns
/// the camera or presses an `ITouchButton`. Positions and movements are in pixels.
class DraggingInputs final : public Component {
public:
    static void Describe(Schema<DraggingInputs>& schema);

    /// A touch can no longer be a tap. Carries where it began.
    Event<Vec2> OnDragStart;
    /// Every frame of a followed touch, at rest too, and once more when it is lifted after moving in that frame.
    Event<Vec2> OnDrag;
    Event<> OnDragStop;
    /// Carries where the touch began.
    Event<Vec2> OnTap;

    /// The world button that a finger put down at `position` would press, if any.
    Ref<ITouchButton> FindTouchButton(Vec2 position) const;

private:
    enum class TouchSurface { None, Blocking, DragSurface };

    void Start() override;
    void Update() override;
    void PassOnMovement();
    void OnFingerDown(const Finger& finger);
    void OnFingerMove(const Finger& finger);
    void OnFingerUp(const Finger& finger);
    TouchSurface Classify(Vec2 position);
    bool HasOutgrownTap() const;

    LayerMask _uiLayermask;  ///< UI on these layers takes a touch away from the world.
    LayerMask _buttonLayer;  ///< Where touch buttons are looked for. Nothing on other layers hides them.
    float _maxTapDurationSeconds = 0.3f;
    float _maxTapMovementPixels = 25.0f;

    std::vector<PointerHit> _positionOverUIResults;
    std::optional<int> _touchId;
    Vec2 _lastPosition;
    Vec2 _currentPosition;
    Ref<ITouchButton> _touchButton;
    bool _tapCandidate = false;
    Vec2 _tapStartPosition;
    float _touchStartTime = 0.0f;
};

}  // namespace fernwick

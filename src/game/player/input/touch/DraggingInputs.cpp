/*
 * Follows one finger at a time and sorts its touch into a camera drag, a tap on the world or a
 * press of a button in the scene. On landing, the UI is asked first and the scene's buttons after
 * it. Moves only record the position, and Update passes on what has gathered since the last pass.
 * Lifting the finger settles the tap, releases the button and ends the drag, in that order.
 */
#include "game/player/input/touch/DraggingInputs.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/pipeline/Camera.h"
#include "engine/ui/events/PointerSystem.h"
#include "game/player/input/touch/CameraDragSurface.h"

namespace fernwick {
namespace {

constexpr size_t MaxButtonHits = 30;
/// Ahead of those who read the drag, so that the view turns in the frame in which the finger moved.
constexpr int InputOrder = -100;

}  // namespace

void DraggingInputs::Describe(Schema<DraggingInputs>& schema) {
    schema.ExecutionOrder(InputOrder)
        .Field("uiLayermask", &DraggingInputs::_uiLayermask)
        .Field("buttonLayer", &DraggingInputs::_buttonLayer)
        .Field("maxTapDurationSeconds", &DraggingInputs::_maxTapDurationSeconds)
        .Field("maxTapMovementPixels", &DraggingInputs::_maxTapMovementPixels);
}

void DraggingInputs::Start() {
    Input::OnFingerDown().Add(this, &DraggingInputs::OnFingerDown);
    Input::OnFingerMove().Add(this, &DraggingInputs::OnFingerMove);
    Input::OnFingerUp().Add(this, &DraggingInputs::OnFingerUp);
}

void DraggingInputs::Update() {
    if (_touchId) PassOnMovement();
}

void DraggingInputs::PassOnMovement() {
    // Several moves between two passes become one: from x = 100 to 104 and then 110 gives a delta
    // of 10, and the next pass counts from 110.
    const Vec2 delta = _currentPosition - std::exchange(_lastPosition, _currentPosition);
    if (const Ref<ITouchButton> button = _touchButton) {
        button->OnDrag(delta);
        if (!button->AllowCameraMovementOnDrag()) return;
    } else if (_tapCandidate && HasOutgrownTap()) {
        // Cleared so that the drag starts once a touch and its end is no longer a tap.
        _tapCandidate = false;
        OnDragStart(_tapStartPosition);
    }
    // Also raised while the touch may still become a tap, so the first pixels are not lost.
    OnDrag(delta);
}

void DraggingInputs::OnFingerDown(const Finger& finger) {
    if (_touchId) return;
    const TouchSurface surface = Classify(finger.position);
    // The finger is not taken, which leaves the place free for another one beside the UI.
    if (surface == TouchSurface::Blocking) return;

    _touchId = finger.index;
    _lastPosition = _currentPosition = finger.position;
    // Such a touch can only drag: it presses no button, is no tap and raises no OnDragStart.
    if (surface == TouchSurface::DragSurface) return;

    _touchButton = FindTouchButton(finger.position);
    if (_touchButton) return _touchButton->OnPressDown();
    _tapCandidate = true;
    _tapStartPosition = finger.position;
    // Unscaled, so that the game's time scale does not change how long a tap may last.
    _touchStartTime = Time::Unscaled();
}

void DraggingInputs::OnFingerMove(const Finger& finger) {
    if (_touchId == finger.index) _currentPosition = finger.position;
}

void DraggingInputs::OnFingerUp(const Finger& finger) {
    if (_touchId != finger.index) return;

    // At a low frame rate a quick swipe can begin, move and end between two passes: it is still a swipe, not a tap,
    // and the view turns as far as the finger went.
    if (_currentPosition != _lastPosition) PassOnMovement();
    _touchId.reset();
    // A cancelled touch is no tap, but it still releases its button and ends the drag below.
    if (std::exchange(_tapCandidate, false) && !finger.canceled) OnTap(_tapStartPosition);
    if (const Ref<ITouchButton> button = std::exchange(_touchButton, nullptr)) button->OnPressUp();
    OnDragStop();
}

DraggingInputs::TouchSurface DraggingInputs::Classify(Vec2 position) {
    GetSystem<PointerSystem>().Raycast(position, _positionOverUIResults);
    for (const PointerHit& hit : _positionOverUIResults) {
        // Hits on other layers are passed over; the first one on a UI layer decides alone.
        if (!_uiLayermask.Contains(hit.layer)) continue;
        return hit.object->GetComponentInParent<CameraDragSurface>() ? TouchSurface::DragSurface
                                                                     : TouchSurface::Blocking;
    }
    return TouchSurface::None;
}

Ref<ITouchButton> DraggingInputs::FindTouchButton(Vec2 position) const {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return nullptr;

    std::array<RaycastHit, MaxButtonHits> hits;
    const int count = Physics::RaycastAll(camera->ScreenPointToRay(position), hits, Infinity, _buttonLayer);
    for (const RaycastHit& hit : std::span(hits).first(count)) {
        const Ref<ITouchButton> button = hit.collider->GetComponent<ITouchButton>();
        // A button that must be hovered and is not is passed over, so that another one along the
        // ray can still be found.
        if (button && (!button->MustHover() || button->Hovering())) return button;
    }
    return nullptr;
}

bool DraggingInputs::HasOutgrownTap() const {
    // Either limit is enough, so a finger that rests too long is a drag as well. Squares spare the
    // root: with a limit of 10 pixels, a move by (6, 9) gives 117, which is over 100.
    return DistanceSquared(_tapStartPosition, _currentPosition) > Square(_maxTapMovementPixels) ||
           Time::Unscaled() - _touchStartTime > _maxTapDurationSeconds;
}

}  // namespace fernwick

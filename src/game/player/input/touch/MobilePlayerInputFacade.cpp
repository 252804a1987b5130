/*
 * Turns touch input into the events and values of the player's input interface. Drags become a
 * camera turn, taps are passed on, HUD buttons raise their matching events, and the joystick is
 * sampled in each Update. Subscriptions last from OnEnable to OnDisable and rely on the references
 * that Inject and Awake fill.
 */
#include "game/player/input/touch/MobilePlayerInputFacade.h"

#include "engine/scene/Engine.h"
#include "engine/ui/widgets/Joystick.h"
#include "game/player/input/touch/CustomButton.h"
#include "game/player/input/touch/DraggingInputs.h"
#include "game/player/input/touch/IMobileGameUserInterfaceFacade.h"

namespace fernwick {
namespace {

/// Ahead of those who read the joystick.
constexpr int InputOrder = -100;

}  // namespace

void MobilePlayerInputFacade::Describe(Schema<MobilePlayerInputFacade>& schema) {
    schema.ExecutionOrder(InputOrder).Field("rotationSensetivity", &MobilePlayerInputFacade::_rotationSensetivity);
}

Vec2 MobilePlayerInputFacade::CameraInput() const {
    // Whoever turns multiplies by the frame's length, and the finger has moved as far however long that was.
    const float frameTime = Time::DeltaTime();
    // At 0.1 degrees per pixel and an aspect ratio of 2, a drag of 10 pixels is a turn of 2
    // degrees. In a frame of 0.02 s this returns 100, and the caller's multiplication gives 2
    // again. A frame of zero length must not reach the division.
    return frameTime > 0.0f && _dragFrame == Time::FrameCount() ? _dragTurn / frameTime : Vec2(0.0f);
}

void MobilePlayerInputFacade::OnDrag(Vec2 delta) {
    _dragTurn = delta * _rotationSensetivity * _aspectRatio;
    _dragFrame = Time::FrameCount();
}

void MobilePlayerInputFacade::Inject(Container& services) { services.Fill(_draggingInputs); }

void MobilePlayerInputFacade::Awake() {
    // Inactive objects count too, so a HUD that is hidden at this moment is still found.
    _gameUserInterfaceFacade = GetComponentInChildren<IMobileGameUserInterfaceFacade>(Inactive::Include);
}

void MobilePlayerInputFacade::OnEnable() {
    const Vec2 screen = Engine::Current().ScreenSize();
    _aspectRatio = screen.x / screen.y;

    ListenWhileEnabled(_draggingInputs, &DraggingInputs::OnDrag, &MobilePlayerInputFacade::OnDrag);
    ListenWhileEnabled(_draggingInputs, &DraggingInputs::OnTap, &MobilePlayerInputFacade::OnTap);

    const IMobileGameUserInterfaceFacade& controls = *_gameUserInterfaceFacade;
    Connect(controls.UseButtonLeft(), UsePressed, &UseReleased);
    Connect(controls.HitButtonLeft(), HitPressed, &HitReleased);
    // Raises the same events as the left use button, so listeners cannot tell the two apart. The
    // hit buttons are paired likewise.
    Connect(controls.UseButton(), UsePressed, &UseReleased);
    Connect(controls.GrabButton(), GrabPressed);
    Connect(controls.HitButton(), HitPressed, &HitReleased);
    Connect(controls.ThrowButton(), ThrowPressed);
    Connect(controls.JumpButton(), JumpPressed);
}

void MobilePlayerInputFacade::OnDisable() {
    // If the handlers stayed, the next OnEnable would add a second set and one press would count
    // twice. The exchange also empties the list for that OnEnable.
    for (const Ref<CustomButton>& button : std::exchange(_connectedButtons, {})) {
        button->OnPointerDownAction.RemoveAll(this);
        button->OnPointerUpAction.RemoveAll(this);
    }
}

void MobilePlayerInputFacade::Update() { _movementInput = _gameUserInterfaceFacade->MovementJoystick().Direction(); }

void MobilePlayerInputFacade::Connect(CustomButton& button, Event<>& pressed, Event<>* released) {
    _connectedButtons.emplace_back(button);
    button.OnPointerDownAction.Add(this, [&pressed] { pressed(); });
    // Copies the pointer: a reference to this parameter would dangle once Connect returns.
    if (released) button.OnPointerUpAction.Add(this, [released] { (*released)(); });
}

}  // namespace fernwick

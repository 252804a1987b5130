#pragma once

#include "engine/scene/Component.h"
#include "game/player/input/IPlayerInputFacade.h"

namespace fernwick {

class CustomButton;
class DraggingInputs;
class IMobileGameUserInterfaceFacade;

/// The player's input from the touch surface, and from the buttons and joystick at or below this object.
class MobilePlayerInputFacade final : public Component, public IPlayerInputFacade {
public:
    static void Describe(Schema<MobilePlayerInputFacade>& schema);

    Vec2 MovementInput() const override { return _movementInput; }
    Vec2 CameraInput() const override;

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Connect(CustomButton& button, Event<>& pressed, Event<>* released = nullptr);
    void OnDrag(Vec2 delta);
    void OnTap(Vec2 position) { WorldTapped(position); }

    float _rotationSensetivity = 0.0f;  ///< Degrees turned for each pixel dragged, on a square screen.

    Ref<DraggingInputs> _draggingInputs;
    Ref<IMobileGameUserInterfaceFacade> _gameUserInterfaceFacade;
    std::vector<Ref<CustomButton>> _connectedButtons;
    float _aspectRatio = 1.0f;
    Vec2 _movementInput;
    Vec2 _dragTurn;       ///< Degrees, for the finger's movement in the latest frame that had a drag.
    int _dragFrame = -1;  ///< That frame. In any other the view keeps still, also right after a lift.
};

}  // namespace fernwick

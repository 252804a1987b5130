#pragma once

#include "engine/scene/Component.h"
#include "game/player/input/IPlayerInputFacade.h"
#include "game/player/input/desktop/PcInputAction.h"

namespace fernwick {

class CameraService;
class DraggingInputs;
class GamePauseService;

/// The player's input from keyboard and mouse. It captures the cursor during play and frees it in a pause, under an
/// event camera, for a `FreeCursor` dialog and on Escape. While the cursor is free every action is at rest; under an
/// event camera, out of a pause and a dialog, the same keys come to life again in a map of their own, which only the
/// set piece's own buttons hear (`KeyHint`), so that the mouse points at its screen and the keys play it.
class DesktopPlayerInputFacade final : public Component,
                                       public IPlayerInputFacade,
                                       public PcInputAction::IGameControlsActions {
public:
    static void Describe(Schema<DesktopPlayerInputFacade>& schema);

    Vec2 MovementInput() const override { return _actions.GameControls().Movement().Value(); }
    Vec2 CameraInput() const override;

    PcInputAction& Actions() { return _actions; }
    /// Those for a set piece's own buttons: enabled only while the set piece has the view and the cursor.
    PcInputAction& SetPieceActions() { return _setPieceActions; }
    float DegreesPerPixel() const { return _degreesPerPixel; }

private:
    void Inject(Container& services) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnGrab(const InputAction::Context& context) override { Raise(context, GrabPressed); }
    void OnUse(const InputAction::Context& context) override { Raise(context, UsePressed, &UseReleased); }
    void OnJump(const InputAction::Context& context) override { Raise(context, JumpPressed); }
    void OnAttack(const InputAction::Context& context) override { Raise(context, HitPressed, &HitReleased); }
    void OnThrow(const InputAction::Context& context) override { Raise(context, ThrowPressed); }
    static void Raise(const InputAction::Context& context, Event<>& pressed, Event<>* released = nullptr);

    void OnWorldClicked() { _freedByPlayer = false; }
    bool GameNeedsCursor() const;
    void SetInControl(bool inControl);
    void SetSetPieceKeys(bool enabled);

    float _degreesPerPixel = 0.12f;  ///< Of mouse movement.

    Ref<CameraService> _cameraService;
    Ref<GamePauseService> _pauseService;
    Ref<DraggingInputs> _draggingInputs;
    PcInputAction _actions;
    PcInputAction _setPieceActions;
    bool _freedByPlayer = false;
};

}  // namespace fernwick

#pragma once

#include "engine/scene/Component.h"
#include "game/player/input/IPlayerInputFacade.h"

namespace fernwick {

/// The input that the game listens to: that of the touch controls or of keyboard and mouse, whichever is in use.
class PlayerInputSwitch final : public Component, public IPlayerInputFacade {
public:
    static void Describe(Schema<PlayerInputSwitch>& schema);

    Vec2 MovementInput() const override { return Source().MovementInput(); }
    Vec2 CameraInput() const override { return Source().CameraInput(); }

private:
    void Awake() override;
    void OnEnable() override;
    void ForwardButtons(IPlayerInputFacade& source);
    void OnWorldTapped(Vec2 position);
    void ShowControls();
    const IPlayerInputFacade& Source() const;

    Ref<IPlayerInputFacade> _touch;
    Ref<IPlayerInputFacade> _keyboard;
    std::vector<Ref<SceneObject>> _touchOnly;  ///< Controls that are of no use without a touch screen.
    Ref<SceneObject> _buttons;
    float _keyboardScale = 1.0f;  ///< Of the buttons, while they are only reminders of the keys.
};

}  // namespace fernwick

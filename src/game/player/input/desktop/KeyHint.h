#pragma once

#include "game/core/Game.h"

namespace engine {
class Text;
}

namespace fernwick {

class CustomButton;
class DesktopPlayerInputFacade;

/// On an on-screen button: shows the key that does the same while the keyboard is in use. On the HUD the key plays
/// the player's verb and only dips the button with it; on a set piece's own button (`pressesButton`) the key presses
/// the button itself, as a finger or the mouse would.
class KeyHint final : public Component {
public:
    static void Describe(Schema<KeyHint>& schema);

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void ShowKeyCap();

    std::string _action;  ///< Its name in the keyboard and mouse map.
    bool _pressesButton = false;
    Ref<CustomButton> _button;
    Ref<Text> _keyCap;
    Ref<DesktopPlayerInputFacade> _keyboard;
};

}  // namespace fernwick

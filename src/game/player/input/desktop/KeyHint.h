#pragma once

#include "game/core/Game.h"

namespace engine {
class Text;
}

namespace fernwick {

class CustomButton;

/// On a HUD button: shows the key that does the same while the keyboard is in use, and dips the button with it.
class KeyHint final : public Component {
public:
    static void Describe(Schema<KeyHint>& schema);

private:
    void Awake() override;
    void OnEnable() override;
    void ShowKeyCap();

    std::string _action;  ///< Its name in the keyboard and mouse map.
    Ref<CustomButton> _button;
    Ref<Text> _keyCap;
};

}  // namespace fernwick

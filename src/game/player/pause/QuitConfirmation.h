#pragma once

#include "game/core/Game.h"

namespace fernwick {

class ExitWarningCanvas;

/// Asks before the game closes. While it is enabled, closing the window opens its dialog instead of quitting at once,
/// and so does `Ask`, for a button that quits; yes quits.
class QuitConfirmation final : public Component {
public:
    static void Describe(Schema<QuitConfirmation>& schema);

    void Ask();

private:
    void OnEnable() override;
    void OnDisable() override;

    Ref<ExitWarningCanvas> _dialog;
};

}  // namespace fernwick

/*
 * Passes clicks on the exit button on as OnExitClicked; the click itself does not hide the panel.
 */
#include "game/player/pause/EventModePanel.h"

#include "game/player/input/touch/CustomButton.h"

namespace fernwick {

void EventModePanel::Describe(Schema<EventModePanel>& schema) {
    schema.Required("canvasGroup", &EventModePanel::_canvasGroup).Field("exitButton", &EventModePanel::_exitButton);
}

void EventModePanel::OnEnable() {
    // Without a button, nothing here raises OnExitClicked.
    if (_exitButton) ListenWhileEnabled(_exitButton, &CustomButton::OnClick, &EventModePanel::HandleExitClicked);
}

}  // namespace fernwick

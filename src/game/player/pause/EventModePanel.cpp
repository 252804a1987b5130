#include "game/player/pause/EventModePanel.h"

#include "game/player/input/touch/CustomButton.h"

namespace fernwick {

void EventModePanel::Describe(Schema<EventModePanel>& schema) {
    schema.Required("canvasGroup", &EventModePanel::_canvasGroup).Field("exitButton", &EventModePanel::_exitButton);
}

void EventModePanel::OnEnable() {
    if (_exitButton) _exitButton->OnClick.Add(this, &EventModePanel::HandleExitClicked);
}

void EventModePanel::OnDisable() {
    if (_exitButton) _exitButton->OnClick.Remove(this, &EventModePanel::HandleExitClicked);
}

}  // namespace fernwick

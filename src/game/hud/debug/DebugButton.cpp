#include "game/hud/debug/DebugButton.h"

#include "game/hud/debug/DebugService.h"
#include "game/hud/popups/PopupService.h"

namespace fernwick {

void DebugButton::Describe(Schema<DebugButton>& schema) {
    schema.Required("button", &DebugButton::_button)
        .Required("debugKey", &DebugButton::_debugKey)
        .Method("ShowDebug", &DebugButton::ShowDebug);
}

void DebugButton::Inject(Container& services) { services.Fill(_debugService, _popupService); }

void DebugButton::Start() {
    // Players never see a button that does nothing: without debugging it is hidden as well as switched off.
    const bool on = _debugService->DebugOn();
    _button->SetEnabled(on);
    _button->Owner().SetActive(on);
    if (on) _button->OnClick.Add(this, &DebugButton::ShowDebug);
}

void DebugButton::ShowDebug() { _popupService->ShowForced(_debugKey, true); }

}  // namespace fernwick

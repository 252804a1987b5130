#include "game/hud/debug/DebugPanel.h"

#include "game/hud/debug/DebugService.h"

namespace fernwick {

void DebugPanel::Describe(Schema<DebugPanel>& schema) {
    schema.Extends<Popup>()
        .Field("moneyAmount", &DebugPanel::_moneyAmount)
        .Required("canvasGroup", &DebugPanel::_canvasGroup)
        .Required("adsToggle", &DebugPanel::_adsToggle)
        .Required("addMoneyButton", &DebugPanel::_addMoneyButton)
        .Required("backButton", &DebugPanel::_backButton);
}

void DebugPanel::Inject(Container& services) {
    Popup::Inject(services);
    services.Fill(_debugService);
}

void DebugPanel::Awake() {
    _backButton->OnClick.Add(this, &DebugPanel::Hide);
    _addMoneyButton->OnClick.Add(this, &DebugPanel::AddMoney);
    _adsToggle->OnValueChanged.Add(this, &DebugPanel::OnAdsToggled);
}

void DebugPanel::Start() {
    _adsToggle->SetOn(!_debugService->SkipAds());
    OnHide();
}

void DebugPanel::AddMoney() { _debugService->AddMoney(_moneyAmount); }

void DebugPanel::OnAdsToggled(bool isOn) { _debugService->SetSkipAds(!isOn); }

}  // namespace fernwick

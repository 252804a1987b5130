#include "game/hud/income/IncomeScreen.h"

namespace fernwick {

void IncomeScreen::Describe(Schema<IncomeScreen>& schema) {
    schema.Required("incomePanelsContainer", &IncomeScreen::_incomePanelsContainer)
        .Required("incomePanelPrefab", &IncomeScreen::_incomePanelPrefab)
        .Field("startPanelPoint", &IncomeScreen::_startPanelPoint)
        .Field("panelSpace", &IncomeScreen::_panelSpace)
        .Required("totalCounterTitle", &IncomeScreen::_totalCounterTitle)
        .Field("showOnlyCompleted", &IncomeScreen::_showOnlyCompleted)
        .Field("cashOutSound", &IncomeScreen::_cashOutSound)
        .Method("OnCashOutPressed", &IncomeScreen::OnCashOutPressed);
}

void IncomeScreen::OnEnable() {
    ListenWhileEnabled(_incomeLogic, &IncomeLogic::OnIncomeChanged, &IncomeScreen::Refresh);
}

void IncomeScreen::Start() {
    for (const IncomeLogic::IncomeEntry& entry : _incomeLogic->GetEntries()) {
        _panels.push_back(Instantiate(*_incomePanelPrefab, _incomePanelsContainer).GetComponent<IncomePanel>());
        _panels.back()->Initialize(*entry.data, true);
    }
    Refresh();
}

void IncomeScreen::OnCashOutPressed() {
    if (_incomeLogic->CashOut() && _cashOutSound) _audioService->PlaySound(_cashOutSound, Owner().Position());
}

void IncomeScreen::Refresh() {
    Vec3 place = _startPanelPoint ? _startPanelPoint->LocalPosition() : Vector::Zero;
    for (size_t i = 0; i < _panels.size(); ++i) {
        const auto& [type, data] = _incomeLogic->GetEntries()[i];
        const int count = _incomeLogic->GetCount(type);
        const bool visible = count > 0 || !_showOnlyCompleted;
        _panels[i]->UpdateDisplay(count, data->price);
        _panels[i]->SetVisible(visible);
        if (visible) _panels[i]->Owner().SetLocalPosition(std::exchange(place, place + _panelSpace));
    }
    _totalCounterTitle->SetText(fmt::format("${}", _incomeLogic->TotalPendingIncome()));
}

}  // namespace fernwick

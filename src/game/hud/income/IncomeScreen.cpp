/*
 * Keeps the income board in step with `IncomeLogic`. `Start` makes one row for each entry, and
 * `Refresh` fills the rows, stacks the visible ones and writes the total, both then and at each
 * `OnIncomeChanged`. Rows and entries are matched by index, so the entries must keep their order
 * and none may go away once the rows exist.
 */
#include "game/hud/income/IncomeScreen.h"

#include "engine/scene/Tweens.h"

namespace fernwick {

void IncomeScreen::Describe(Schema<IncomeScreen>& schema) {
    schema.Required("incomePanelsContainer", &IncomeScreen::_incomePanelsContainer)
        .Required("incomePanelPrefab", &IncomeScreen::_incomePanelPrefab)
        .Field("startPanelPoint", &IncomeScreen::_startPanelPoint)
        .Field("panelSpace", &IncomeScreen::_panelSpace)
        .Required("totalCounterTitle", &IncomeScreen::_totalCounterTitle)
        .Field("showOnlyCompleted", &IncomeScreen::_showOnlyCompleted)
        .Field("cashOutSound", &IncomeScreen::_cashOutSound)
        .Field("refusedSound", &IncomeScreen::_refusedSound)
        .Field("refusedShake", &IncomeScreen::_refusedShake)
        .Method("OnCashOutPressed", &IncomeScreen::OnCashOutPressed);
}

void IncomeScreen::OnEnable() {
    // A change that comes before `Start` finds no rows yet and updates only the total.
    ListenWhileEnabled(_incomeLogic, &IncomeLogic::OnIncomeChanged, &IncomeScreen::Refresh);
}

void IncomeScreen::Start() {
    for (const IncomeLogic::IncomeEntry& entry : _incomeLogic->GetEntries()) {
        _panels.push_back(Instantiate(*_incomePanelPrefab, _incomePanelsContainer).GetComponent<IncomePanel>());
        _panels.back()->Initialize(*entry.data, true);
    }
    // `Initialize` left each row at zero, so the real counts are filled in now.
    Refresh();
}

void IncomeScreen::OnCashOutPressed() {
    // The result of `CashOut` decides the response: false leads to the refusal sound and shake,
    // true to the cash-out sound. Either sound may be unset.
    if (!_incomeLogic->CashOut()) return Refuse();
    if (_cashOutSound) _audioService->PlaySound(_cashOutSound, Owner().Position());
}

void IncomeScreen::Refuse() {
    if (_refusedSound) _audioService->PlaySound(_refusedSound, Owner().Position());
    SceneObject& total = _totalCounterTitle->Owner();
    // A second press while it shakes starts again from where it rests.
    Tweens::Complete(total);
    Tweens::PunchPosition(total, {_refusedShake, 0, 0}, 0.5f, 6);
}

void IncomeScreen::Refresh() {
    Vec3 place = _startPanelPoint ? _startPanelPoint->LocalPosition() : Vector::Zero;
    for (size_t i = 0; i < _panels.size(); ++i) {
        const auto& [type, data] = _incomeLogic->GetEntries()[i];
        const int count = _incomeLogic->GetCount(type);
        const bool visible = count > 0 || !_showOnlyCompleted;
        _panels[i]->UpdateDisplay(count, data->price);
        _panels[i]->SetVisible(visible);
        // `std::exchange` returns the current place and moves `place` on to the next. A hidden row
        // doesn't advance it, so no gap is left: if only the first and third rows show, they sit
        // at 0 and 0.125 from the start.
        if (visible) _panels[i]->Owner().SetLocalPosition(std::exchange(place, place + _panelSpace));
    }
    _totalCounterTitle->SetText(fmt::format("${}", _incomeLogic->TotalPendingIncome()));
}

}  // namespace fernwick

/*
 * Draws one income row. `Initialize` sets the icon and title and leaves the row at a count of
 * zero; after that `UpdateDisplay` redraws the count, price and colours, and
 * `ApplyDiscoveredState` switches between the real and the hidden title.
 */
#include "game/hud/income/IncomePanel.h"

namespace fernwick {

void IncomePanel::Describe(Schema<IncomePanel>& schema) {
    schema.Required("icon", &IncomePanel::_icon)
        .Required("panel", &IncomePanel::_panel)
        .Required("iconPanel", &IncomePanel::_iconPanel)
        .Required("incomeTitle", &IncomePanel::_incomeTitle)
        .Required("incomeCounterTitle", &IncomePanel::_incomeCounterTitle)
        .Required("incomePriceTitle", &IncomePanel::_incomePriceTitle)
        .Required("completeMark", &IncomePanel::_completeMark)
        .Field("activePanelColor", &IncomePanel::_activePanelColor)
        .Field("defaultPanelColor", &IncomePanel::_defaultPanelColor)
        .Field("activeIconPanelColor", &IncomePanel::_activeIconPanelColor)
        .Field("defaultIconPanelColor", &IncomePanel::_defaultIconPanelColor)
        .Field("hiddenTitle", &IncomePanel::_hiddenTitle)
        .Field("lockedIconColor", &IncomePanel::_lockedIconColor);
}

void IncomePanel::Initialize(const IncomePanelData& data, bool isDiscovered) {
    _icon->SetSprite(data.icon);
    // Stored even for an undiscovered row, so that `Discover` can bring it up later. It has to be
    // set before `ApplyDiscoveredState` reads it.
    _realTitle = data.title;
    ApplyDiscoveredState(isDiscovered);
    UpdateDisplay(0, data.price);
}

void IncomePanel::ApplyDiscoveredState(bool discovered) {
    // The price is switched off in both states; `UpdateDisplay` changes its text but not whether
    // it shows.
    _incomePriceTitle->Owner().SetActive(false);
    SetTitleWithDots(discovered ? _realTitle : _hiddenTitle);
    _icon->SetColor(discovered ? Color::White : _lockedIconColor);
}

void IncomePanel::UpdateDisplay(int count, int pricePerUnit) {
    // A count of 3 at a price of 5 gives "x3" and "$5", the active colours and the mark. A count
    // of 0 gives an empty counter, the default colours and no mark.
    const bool any = count > 0;
    _incomeCounterTitle->SetText(any ? fmt::format("x{}", count) : "");
    _incomePriceTitle->SetText(fmt::format("${}", pricePerUnit));
    _panel->SetColor(any ? _activePanelColor : _defaultPanelColor);
    _iconPanel->SetColor(any ? _activeIconPanelColor : _defaultIconPanelColor);
    _completeMark->SetActive(any);
}

}  // namespace fernwick

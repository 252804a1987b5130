#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progress/income/IncomePanelData.h"

namespace fernwick {

/// One row of the income board.
class IncomePanel final : public Component {
public:
    static void Describe(Schema<IncomePanel>& schema);

    void Initialize(const IncomePanelData& data, bool isDiscovered);
    /// An undiscovered kind has a grey icon and no name.
    void ApplyDiscoveredState(bool discovered);
    void Discover() { ApplyDiscoveredState(true); }
    void UpdateDisplay(int count, int pricePerUnit);
    void SetTitleWithDots(std::string title) { _incomeTitle->SetText(std::move(title)); }
    void SetVisible(bool visible) { Owner().SetActive(visible); }

private:
    Ref<Image> _icon;
    Ref<Image> _panel;
    Ref<Image> _iconPanel;
    Ref<Text> _incomeTitle;
    Ref<Text> _incomeCounterTitle;
    Ref<Text> _incomePriceTitle;
    Ref<SceneObject> _completeMark;
    // The two backgrounds, with and without a count.
    Color _activePanelColor;
    Color _defaultPanelColor;
    Color _activeIconPanelColor;
    Color _defaultIconPanelColor;
    std::string _hiddenTitle = "???";
    Color _lockedIconColor{0.5f, 0.5f, 0.5f, 1};

    std::string _realTitle;
};

}  // namespace fernwick

#pragma once

#include "game/hud/income/IncomeDetectedPopupPanel.h"
#include "game/progress/income/IncomeLogic.h"

namespace fernwick {

/// Shows a toast for each income, in a column of the panels below it. When they are all in use the oldest makes way.
class IncomeDetectedPopup final : public Component {
public:
    static void Describe(Schema<IncomeDetectedPopup>& schema);

private:
    using Panel = IncomeDetectedPopupPanel;

    void Inject(Container& services) override { services.Fill(_incomeLogic); }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Reset();
    void OnIncomeRegistered(IncomeType type);
    void OnPanelHidden(Panel& panel);
    void ProcessQueue();
    void ShowInNextSlot(Panel& panel, const IncomePanelData& data);
    void RemoveFromColumn(Panel& panel);
    Vec3 SlotPosition(size_t slot) const;

    float _stackYOffset = 0.4f;       ///< From one slot down to the next.
    float _stackMoveDuration = 0.2f;  ///< Seconds in which a panel moves up.

    Ref<IncomeLogic> _incomeLogic;
    std::vector<Ref<Panel>> _pooledPanels;
    std::vector<Ref<Panel>> _activePanels;
    /// The panels that are making way, with what each will show next.
    std::map<Ref<Panel>, Asset<IncomePanelData>> _pendingPanelReuseMap;
    std::deque<Asset<IncomePanelData>> _pendingIncomeQueue;
    Vec3 _slotZeroLocalPosition;
};

}  // namespace fernwick

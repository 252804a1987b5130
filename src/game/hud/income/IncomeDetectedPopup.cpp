/*
 * Turns each registered income into a toast. An income waits in the queue until `ProcessQueue`
 * gives it a hidden panel, or makes the oldest shown panel shrink away and books that panel for
 * it. When a panel reports `OnHidden`, it takes its booked income first and the queue is then
 * tried again. `_activePanels` is the column itself, oldest first, so an index in it is also a
 * slot number.
 */
#include "game/hud/income/IncomeDetectedPopup.h"

namespace fernwick {

void IncomeDetectedPopup::Describe(Schema<IncomeDetectedPopup>& schema) {
    schema.Field("stackYOffset", &IncomeDetectedPopup::_stackYOffset)
        .Field("stackMoveDuration", &IncomeDetectedPopup::_stackMoveDuration);
}

void IncomeDetectedPopup::Awake() {
    _pooledPanels = GetComponentsInChildren<Panel>(Inactive::Include);
    if (!_pooledPanels.empty()) _slotZeroLocalPosition = _pooledPanels.front()->Owner().LocalPosition();
    for (Panel* panel : _pooledPanels) panel->OnHidden.Add(this, &IncomeDetectedPopup::OnPanelHidden);
    Reset();
}

void IncomeDetectedPopup::OnEnable() {
    ListenWhileEnabled(_incomeLogic, &IncomeLogic::OnIncomeRegistered, &IncomeDetectedPopup::OnIncomeRegistered);
}

void IncomeDetectedPopup::OnDisable() { Reset(); }

void IncomeDetectedPopup::Reset() {
    _activePanels.clear();
    // Bookings and waiting incomes are dropped too, and the panels hide without `OnHidden`, so
    // nothing refills the column.
    _pendingPanelReuseMap.clear();
    _pendingIncomeQueue.clear();
    for (const Ref<Panel>& panel : _pooledPanels) panel->StopAndHideImmediate();
}

void IncomeDetectedPopup::OnIncomeRegistered(IncomeType type) {
    // With no panels nothing would ever empty the queue.
    if (_pooledPanels.empty()) return;
    _pendingIncomeQueue.push_back(_incomeLogic->GetIncomePanelData(type));
    ProcessQueue();
}

void IncomeDetectedPopup::OnPanelHidden(Panel& panel) {
    RemoveFromColumn(panel);
    // The booked income goes before `ProcessQueue`, which would otherwise see this hidden panel as
    // free and give it to another.
    if (const auto reuse = _pendingPanelReuseMap.extract(panel)) ShowInNextSlot(panel, *reuse.mapped());
    ProcessQueue();
}

void IncomeDetectedPopup::ProcessQueue() {
    for (; !_pendingIncomeQueue.empty(); _pendingIncomeQueue.pop_front()) {
        const auto free =
            std::ranges::find_if(_pooledPanels, [](const Ref<Panel>& panel) { return !panel->Owner().IsActiveSelf(); });
        if (free != _pooledPanels.end()) {
            ShowInNextSlot(**free, *_pendingIncomeQueue.front());
        } else if (!_activePanels.empty()) {
            Panel& oldest = *_activePanels.front();
            // Leaving the column first makes the next income in a burst pick the next oldest
            // panel, not overwrite this one's booking. With three panels shown, a fourth income
            // sends the first away, the others move up to slots 0 and 1, and the first comes back
            // in slot 2.
            RemoveFromColumn(oldest);
            oldest.HideForReuse();
            _pendingPanelReuseMap[oldest] = _pendingIncomeQueue.front();
        } else {
            // Every panel is already making way. The income stays at the front of the queue until
            // one has hidden.
            return;
        }
    }
}

void IncomeDetectedPopup::ShowInNextSlot(Panel& panel, const IncomePanelData& data) {
    panel.Show(data, SlotPosition(_activePanels.size()));
    _activePanels.push_back(panel);
}

void IncomeDetectedPopup::RemoveFromColumn(Panel& panel) {
    if (std::erase(_activePanels, Ref(panel)) == 0) return;
    for (size_t slot = 0; slot < _activePanels.size(); ++slot)
        _activePanels[slot]->MoveToSlot(SlotPosition(slot), _stackMoveDuration);
}

Vec3 IncomeDetectedPopup::SlotPosition(size_t slot) const {
    // With a step of 0.4, slot 2 lies 0.8 below the first panel's original place.
    return _slotZeroLocalPosition + Vector::Down * (_stackYOffset * static_cast<float>(slot));
}

}  // namespace fernwick

/*
 * Runs a queue of popup keys through one active slot. Show appends, and opens at once only if
 * neither a popup nor a gap is in the way; Hide empties the slot, and a delayed step then takes
 * the next key. A forced popup claims the slot first and may open later, so a filled slot does not
 * prove that the popup is visible.
 */
#include "game/hud/popups/PopupService.h"

#include "engine/scene/Tweens.h"
#include "game/core/records/RecordService.h"

namespace fernwick {

void PopupService::Inject(Container& services) {
    services.Fill(_pauseService);
    _config = services.Resolve<RecordService>()->GetRecord<CommonPopupConfig>();
}

void PopupService::Show(const Asset<PopupKey>& key) {
    _openRequestQueue.push_back(key);
    if (!_activePopup && !_gap) ShowFromQueue();
}

void PopupService::ShowForced(const Asset<PopupKey>& key, bool instant) {
    // Looked up before anything changes, so an unknown key throws with the open popup still
    // showing.
    const Ref<IPopup> forced = Find(*key);
    _gap.Kill();
    if (const Ref<IPopup> open = std::exchange(_activePopup, forced)) open->OnHide();
    if (instant) {
        ShowActive();
    } else {
        AfterTheGap(&PopupService::ShowActive);
    }
}

void PopupService::Hide() {
    _gap.Kill();
    if (const Ref<IPopup> open = std::exchange(_activePopup, nullptr)) open->OnHide();
    // Let go even when more are queued, so this service does not hold the game during the gap.
    _pauseService->Release(PauseRequestKey);
    if (!_openRequestQueue.empty()) AfterTheGap(&PopupService::ShowFromQueue);
}

Ref<IPopup> PopupService::Find(const PopupKey& key) const {
    const auto found = _popups.find(key.InstanceId());
    if (found == _popups.end()) throw std::out_of_range(fmt::format("No popup has the key \"{}\"", key.Id()));
    return found->second;
}

void PopupService::ShowActive() {
    _activePopup->OnShow();
    _pauseService->Request(PauseRequestKey);
}

void PopupService::ShowFromQueue() {
    const Asset<PopupKey> key = _openRequestQueue.front();
    // Popped before the lookup, so a key that throws is not tried again.
    _openRequestQueue.pop_front();
    _activePopup = Find(*key);
    ShowActive();
}

// At most one step is ever waiting, and whatever changes the active popup calls it off: so none can overlap another.
void PopupService::AfterTheGap(void (PopupService::*step)()) {
    _gap.Kill();
    _gap = Tweens::DelayedCall(this, _config->NextPopupShowDelay, [this, step] { (this->*step)(); });
}

}  // namespace fernwick

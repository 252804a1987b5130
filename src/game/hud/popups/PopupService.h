#pragma once

#include "engine/scene/tweens/Tween.h"
#include "game/hud/popups/PopupRecords.h"
#include "game/player/pause/GamePauseService.h"

namespace fernwick {

/// A dialog as the service sees it.
class IPopup {
public:
    virtual ~IPopup() = default;
    virtual const Asset<PopupKey>& Key() const = 0;
    /// These only make it visible or invisible.
    virtual void OnShow() = 0;
    virtual void OnHide() = 0;
};

/// Shows one popup at a time, in the order they were asked for, and pauses the game while one is open.
/// A key that no popup has registered throws when its turn comes.
class PopupService final : public Service {
public:
    static constexpr std::string_view PauseRequestKey = "PopupService";

    /// Replaces an earlier one with the same key.
    void RegisterPopup(IPopup& popup) { _popups[popup.Key()->InstanceId()] = popup; }

    void Show(const Asset<PopupKey>& key);
    /// Takes the place of the open popup, ahead of the queue.
    void ShowForced(const Asset<PopupKey>& key, bool instant);
    /// Closes whichever is open.
    void Hide();

private:
    void Inject(Container& services) override;
    Ref<IPopup> Find(const PopupKey& key) const;
    void ShowActive();
    void ShowFromQueue();
    void AfterTheGap(void (PopupService::*step)());

    Asset<CommonPopupConfig> _config;
    Ref<GamePauseService> _pauseService;
    /// By the instance id of the key.
    std::map<int, Ref<IPopup>> _popups;
    std::deque<Asset<PopupKey>> _openRequestQueue;
    /// The one that is open, or that a forced showing is about to open.
    Ref<IPopup> _activePopup;
    Tween _gap;
};

}  // namespace fernwick

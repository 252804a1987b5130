#pragma once

#include "game/hud/popups/Popup.h"
#include "game/player/input/touch/CustomButton.h"

namespace fernwick {

class Quest;
class QuestSystem;

/// Once a night at most, after the quest that the remote document names, asks the player to rate the game; yes hands
/// over to the store's rating flow. It waits its turn behind any other dialog.
class RateUsCanvas final : public Popup {
public:
    static void Describe(Schema<RateUsCanvas>& schema);

    void OnShow() override { _canvasGroup->SetActive(true); }
    void OnHide() override { _canvasGroup->SetActive(false); }

private:
    void Inject(Container& services) override;
    void Awake() override { OnHide(); }
    void OnEnable() override;
    void OnQuestComplete(Quest& quest);
    void RateAndClose();
    void Close() { Hide(); }

    Ref<SceneObject> _canvasGroup;
    Ref<CustomButton> _yesButton;
    Ref<CustomButton> _noButton;
    Ref<CustomButton> _closeButton;

    Ref<QuestSystem> _questSystem;
    bool _wasShown = false;
};

}  // namespace fernwick

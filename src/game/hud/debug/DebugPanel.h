#pragma once

#include "engine/ui/widgets/Toggle.h"
#include "game/hud/debug/IQuestDebugControls.h"
#include "game/hud/popups/Popup.h"
#include "game/player/input/touch/CustomButton.h"

namespace engine {
class Text;
}

namespace fernwick {

class DebugService;

/// The developer's panel: money at a press, advertisements off, and any quest of any giver done or begun at once.
class DebugPanel final : public Popup {
public:
    static void Describe(Schema<DebugPanel>& schema);

    void OnShow() override;
    void OnHide() override { _canvasGroup->SetActive(false); }

    void RebuildQuestBrowseList();
    void UpdateBrowseStatusText();
    void BrowseNextQuest();
    void BrowsePrevQuest();
    void ActivateSelectedQuest();
    void CompleteAllQuests();
    void CompleteActiveQuest();

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;
    void AddMoney();
    void OnAdsToggled(bool isOn);

    int _moneyAmount = 10000;
    Ref<SceneObject> _canvasGroup;
    Ref<Toggle> _adsToggle;  ///< On while advertisements show.
    Ref<CustomButton> _addMoneyButton;
    Ref<CustomButton> _backButton;
    Ref<CustomButton> _completeAllQuestsButton;
    Ref<CustomButton> _browseQuestButton;  ///< The next.
    Ref<CustomButton> _browsePrevQuestButton;
    Ref<CustomButton> _activateSelectedQuestButton;
    Ref<CustomButton> _completeActiveQuestButton;
    Ref<Text> _activeQuestStatusText;

    Ref<DebugService> _debugService;
    std::vector<QuestDebugEntry> _browseQuests;  ///< Each with its giver.
    int _browseIndex = -1;                       ///< None selected.
};

}  // namespace fernwick

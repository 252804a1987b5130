/*
 * Turns button presses into DebugService calls and writes the outcome of quest commands into one
 * status line. Awake wires the buttons, Start sets the toggle and hides the content, and each
 * OnShow takes a new list of quests. Browsing moves an index through that list, and activation
 * uses the entry at the index. Completing the active quest ignores the selection and asks the
 * service for whichever quest runs.
 */
#include "game/hud/debug/DebugPanel.h"

#include "engine/ui/Text.h"
#include "game/hud/debug/DebugService.h"

namespace fernwick {

void DebugPanel::Describe(Schema<DebugPanel>& schema) {
    schema.Extends<Popup>()
        .Field("moneyAmount", &DebugPanel::_moneyAmount)
        .Required("canvasGroup", &DebugPanel::_canvasGroup)
        .Required("adsToggle", &DebugPanel::_adsToggle)
        .Required("addMoneyButton", &DebugPanel::_addMoneyButton)
        .Required("backButton", &DebugPanel::_backButton)
        .Required("completeAllQuestsButton", &DebugPanel::_completeAllQuestsButton)
        .Required("browseQuestButton", &DebugPanel::_browseQuestButton)
        .Required("browsePrevQuestButton", &DebugPanel::_browsePrevQuestButton)
        .Required("activateSelectedQuestButton", &DebugPanel::_activateSelectedQuestButton)
        .Required("completeActiveQuestButton", &DebugPanel::_completeActiveQuestButton)
        .Required("activeQuestStatusText", &DebugPanel::_activeQuestStatusText);
}

void DebugPanel::Inject(Container& services) {
    // The override replaces the base's version, so the base must be called for its own services to
    // be filled in.
    Popup::Inject(services);
    services.Fill(_debugService);
}

void DebugPanel::Awake() {
    _backButton->OnClick.Add(this, &DebugPanel::Hide);
    _addMoneyButton->OnClick.Add(this, &DebugPanel::AddMoney);
    _adsToggle->OnValueChanged.Add(this, &DebugPanel::OnAdsToggled);
    _completeAllQuestsButton->OnClick.Add(this, &DebugPanel::CompleteAllQuests);
    _browseQuestButton->OnClick.Add(this, &DebugPanel::BrowseNextQuest);
    _browsePrevQuestButton->OnClick.Add(this, &DebugPanel::BrowsePrevQuest);
    _activateSelectedQuestButton->OnClick.Add(this, &DebugPanel::ActivateSelectedQuest);
    _completeActiveQuestButton->OnClick.Add(this, &DebugPanel::CompleteActiveQuest);
}

void DebugPanel::Start() {
    // The toggle means the opposite of the flag: skipping off gives a toggle that is on.
    // OnAdsToggled inverts it again on the way back.
    _adsToggle->SetOn(!_debugService->SkipAds());
    OnHide();
}

void DebugPanel::OnShow() {
    _canvasGroup->SetActive(true);
    RebuildQuestBrowseList();
}

void DebugPanel::RebuildQuestBrowseList() {
    // This is a copy taken at show time, so quests that come or go while the panel is open do not
    // alter it. Replacing it also resets the selection to the first entry, or to -1 when there is
    // none.
    _browseQuests = _debugService->AllQuestEntries();
    _browseIndex = _browseQuests.empty() ? -1 : 0;
    UpdateBrowseStatusText();
}

void DebugPanel::UpdateBrowseStatusText() {
    // Catches the -1 of an empty list before the cast to size_t, which would turn it into a huge
    // index.
    if (_browseIndex < 0 || _browseIndex >= int(_browseQuests.size())) {
        _activeQuestStatusText->SetText("No quests found");
        return;
    }
    const QuestDebugEntry& entry = _browseQuests[size_t(_browseIndex)];
    // The position is shown from 1: index 0 of 5 reads [1/5]. Completion is asked for at every
    // redraw and not kept in the entry.
    _activeQuestStatusText->SetText(
        fmt::format("[{}/{}] {} / {} ({})", _browseIndex + 1, _browseQuests.size(), entry.containerId, entry.questId,
                    _debugService->IsQuestCompleted(entry) ? "<color=\"green\">completed</color>"
                                                           : "<color=\"red\">incomplete</color>"));
}

void DebugPanel::BrowseNextQuest() {
    if (_browseQuests.empty()) {
        _activeQuestStatusText->SetText("No quests found");
        return;
    }
    // Wraps to the start: with 5 quests, index 4 gives 5 % 5 = 0. The empty check above also keeps
    // the divisor from being zero.
    _browseIndex = (_browseIndex + 1) % int(_browseQuests.size());
    UpdateBrowseStatusText();
}

void DebugPanel::BrowsePrevQuest() {
    if (_browseQuests.empty()) {
        _activeQuestStatusText->SetText("No quests found");
        return;
    }
    const int count = int(_browseQuests.size());
    // Adding count first keeps the left side from going negative, as % in C++ keeps the sign: with
    // 5 quests, index 0 gives (5 + 0 - 1) % 5 = 4, the last.
    _browseIndex = (count + _browseIndex - 1) % count;
    UpdateBrowseStatusText();
}

void DebugPanel::ActivateSelectedQuest() {
    if (_browseIndex < 0 || _browseIndex >= int(_browseQuests.size())) {
        _activeQuestStatusText->SetText("No quest selected");
        return;
    }
    const QuestDebugEntry& entry = _browseQuests[size_t(_browseIndex)];
    _activeQuestStatusText->SetText(_debugService->TrySetActiveQuest(entry)
                                        ? fmt::format("Activated: {} / {}", entry.containerId, entry.questId)
                                        : std::string("A quest is already active"));
}

void DebugPanel::CompleteAllQuests() {
    _debugService->CompleteAllQuests();
    _activeQuestStatusText->SetText("All available quests completed");
}

void DebugPanel::CompleteActiveQuest() {
    _activeQuestStatusText->SetText(_debugService->TryCompleteActiveQuest() ? "Active quest completed"
                                                                            : "No quest is currently active");
}

void DebugPanel::AddMoney() { _debugService->AddMoney(_moneyAmount); }

void DebugPanel::OnAdsToggled(bool isOn) { _debugService->SetSkipAds(!isOn); }

}  // namespace fernwick

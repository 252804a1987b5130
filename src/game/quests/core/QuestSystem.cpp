/*
 * Decides which giver calls the player, plays a quest's dialog and carries the quest from launch
 * to payment. Givers report whether they have work, EvaluateComeTo picks the one to call, and
 * ShowQuestDialogFor opens the bubble, at whose end LaunchQuestAfterDialog runs the quest.
 * OnQuestCompleted then saves, pays, and either runs the next quest or frees the system and calls
 * again. The giver is held from the dialog's start and the quest from its launch; while either is
 * set, no other offer is taken. What comes next is read from the save, so saving must precede
 * asking.
 */
#include "game/quests/core/QuestSystem.h"

#include "game/core/sound/IAudioService.h"
#include "game/progress/money/MoneySystem.h"
#include "game/progress/save/SaveService.h"
#include "game/quests/bubble/SpeechBubbleService.h"
#include "game/quests/core/Quest.h"
#include "game/quests/core/QuestTask.h"
#include "game/quests/givers/QuestContainerModule.h"

namespace fernwick {
namespace {

bool Same(const Ref<IQuestContainer>& held, const IQuestContainer& container) { return held && &*held == &container; }

}  // namespace

void QuestSystem::Describe(Schema<QuestSystem>& schema) {
    // The scene may hang displays of its own on what the quests do.
    schema.Field("questCompletedSound", &QuestSystem::_questCompletedSound)
        .Field("onFocusTask", &QuestSystem::OnFocusTask)
        .Field("onUpdateTaskCount", &QuestSystem::OnUpdateTaskCount)
        .Field("onQuestComplete", &QuestSystem::OnQuestComplete)
        .Field("onComeToShownFor", &QuestSystem::OnComeToShownFor);
}

void QuestSystem::Inject(Container& services) {
    services.Fill(_saveService, _audioManager, _moneySystem, _speechBubbleService);
}

// The first quest in the giver's order that the save does not list as done; null when all are.
Ref<Quest> QuestSystem::ActiveQuestOf(const IQuestContainer& container, SaveService& save) {
    for (const Ref<Quest>& quest : container.Quests()) {
        if (quest && !save.IsQuestComplete(container.ContainerId(), quest->QuestId())) return quest;
    }
    return nullptr;
}

int QuestSystem::CompletedQuestCount() const {
    int count = 0;
    // The key of a completion dialog sits in the same list as the quest ids, so a giver with ids
    // a, b and that key counts as 2.
    for (const auto& [giver, ids] : _saveService->GetSaveData().completedQuests) {
        count += static_cast<int>(std::ranges::count_if(
            ids, [](const std::string& id) { return id != QuestContainerModule::CompletionDialogSaveKey; }));
    }
    return count;
}

void QuestSystem::RegisterQuestContainer(QuestContainerModule* container) {
    if (!container) return;
    const Ref<QuestContainerModule> giver(container);
    if (std::ranges::count(_allQuestContainers, giver) == 0) _allQuestContainers.push_back(giver);
    NotifyQuestContainerAvailability(container);
}

void QuestSystem::RegisterTutorialContainer(IQuestContainer& container) {
    _tutorialContainer = container;
    SetTutorialActive(ActiveQuestOf(container, *_saveService) != nullptr);
}

void QuestSystem::UnregisterQuestContainer(QuestContainerModule* container) {
    if (!container) return;
    // Only the call is withdrawn; the giver stays in the list of all givers.
    RemoveAvailable(container);
    EvaluateComeTo();
}

void QuestSystem::NotifyQuestContainerAvailability(QuestContainerModule* container) {
    if (!container) return;
    if (container->HasAvailableQuests()) {
        AddAvailable(container);
    } else {
        RemoveAvailable(container);
    }
    EvaluateComeTo();
}

void QuestSystem::AddAvailable(QuestContainerModule* container) {
    const Ref<QuestContainerModule> giver(container);
    // A giver already listed keeps its place: after A, B and A again, B is still the last and is
    // asked first.
    if (std::ranges::count(_availableQuestContainers, giver) == 0) _availableQuestContainers.push_back(giver);
}

void QuestSystem::RemoveAvailable(QuestContainerModule* container) {
    std::erase(_availableQuestContainers, Ref<QuestContainerModule>(container));
}

Ref<QuestContainerModule> QuestSystem::FirstAvailable() {
    // Through the tutorial the call goes to its giver, whoever else has work to offer.
    if (_isTutorialActive) {
        for (const Ref<QuestContainerModule>& giver : _availableQuestContainers) {
            if (giver && IsTutorialContainer(*giver) && giver->HasAvailableQuests()) return giver;
        }
    }
    // Otherwise the giver that became available last wins; the stale are pruned on the way.
    while (!_availableQuestContainers.empty()) {
        // With A, B and C listed and C out of work, C is dropped and B returned; A is not looked
        // at. A dropped giver comes back by its next notification.
        const Ref<QuestContainerModule> last = _availableQuestContainers.back();
        if (last && last->HasAvailableQuests()) return last;
        _availableQuestContainers.pop_back();
    }
    return nullptr;
}

void QuestSystem::EvaluateComeTo() {
    // While a dialog or quest is under way nobody calls. No event goes out and the availability
    // flag keeps its value, so the giver found afterwards is announced anew by OnComeToShownFor.
    if (_currentQuest || _currentQuestContainer) {
        _currentComeToContainer = nullptr;
        return;
    }
    if (const Ref<QuestContainerModule> first = FirstAvailable()) {
        // Both events go out on a change only, with the state set first so that a listener reads
        // the new value. When the call moves from A to B, OnComeToShownFor is raised and
        // OnComeToAvailableChanged is not.
        if (!Same(_currentComeToContainer, *first)) {
            _currentComeToContainer = Ref<IQuestContainer>(*first);
            OnComeToShownFor(*first);
        }
        if (!_isComeToAvailable) {
            _isComeToAvailable = true;
            OnComeToAvailableChanged(true);
        }
        return;
    }
    _currentComeToContainer = nullptr;
    if (_isComeToAvailable) {
        _isComeToAvailable = false;
        OnComeToAvailableChanged(false);
    }
}

void QuestSystem::ShowQuestDialogFor(IQuestContainer& container) {
    if (_speechBubbleService->IsAnimating()) return;
    // One quest at a time: an offer taken while another runs would be saved and paid as that one.
    if (_currentQuest || _currentQuestContainer) return;
    const Ref<Quest> quest = ActiveQuestOf(container, *_saveService);
    if (!quest || quest->IsComplete() || quest->IsActive()) return;
    if (container.IsTutorial()) {
        _tutorialContainer = container;
        SetTutorialActive(true);
    }
    // Taken before the bubble opens: a second offer during the dialog is refused, and
    // EvaluateComeTo calls nobody.
    _currentQuestContainer = container;
    OnQuestBubbleStarted(container);
    OnQuestAboutToStart(*quest);
    _speechBubbleService->Show({container.QuestBubblePoint(),
                                Vec3(0),
                                quest->Data().QuestDescription,
                                SegmentHold,
                                [this, quest] {
                                    if (quest) LaunchQuestAfterDialog(*quest);
                                },
                                {}});
}

bool QuestSystem::ShowCompletionBubbleFor(IQuestContainer& container, const std::string& text,
                                          std::function<void()> onComplete, std::function<void()> onSaid) {
    if (_speechBubbleService->IsAnimating()) return false;
    OnCompletionBubbleStarted(container);
    _speechBubbleService->Show(
        {container.QuestBubblePoint(), Vec3(0), text, SegmentHold, std::move(onComplete), std::move(onSaid)});
    return true;
}

void QuestSystem::HideQuestDialogFor(IQuestContainer&) { _speechBubbleService->Hide(); }

void QuestSystem::LaunchQuestAfterDialog(Quest& quest) {
    Run(quest);
    // The giver may have been cleared already, by a quest that was done within its own launch.
    if (_currentQuestContainer) OnQuestLaunchedFor(*_currentQuestContainer);
}

void QuestSystem::Run(Quest& quest) {
    // The quest is current and listened to before Launch, since it may be done within it, and
    // OnQuestCompleted returns without effect when no quest is current.
    _currentQuest = quest;
    Listen(quest, true);
    quest.Launch();
    OnQuestLevelStarted(CompletedQuestCount() + 1, quest.QuestId());
}

void QuestSystem::Listen(Quest& quest, bool on) {
    quest.OnComplete.SetListening(on, this, &QuestSystem::OnQuestCompleted);
    quest.OnFocusTask.SetListening(on, this, &QuestSystem::OnQuestFocus);
    quest.OnUpdateSubTasksCount.SetListening(on, this, &QuestSystem::OnQuestCount);
}

void QuestSystem::OnQuestCompleted() {
    if (!_currentQuest || !_currentQuestContainer) return;
    // Own copies, since the members change below: Run puts the next quest in, and the other branch
    // clears both.
    const Ref<Quest> quest = _currentQuest;
    const Ref<IQuestContainer> giver = _currentQuestContainer;
    Listen(*quest, false);
    // Saved first, because the count, the tutorial state and the next quest are all read from the
    // save; without it ActiveQuestOf would return this same quest.
    _saveService->MarkQuestComplete(giver->ContainerId(), quest->QuestId());
    OnQuestLevelCompleted(CompletedQuestCount(), quest->QuestId());
    if (IsTutorialContainer(*giver)) SetTutorialActive(HasActiveQuest(*giver));
    if (!quest->IsRewardGetted()) {
        // A reward below 1 moves no money and raises no event, yet the quest still counts as
        // claimed.
        const int reward = quest->Data().MoneyReward;
        if (reward >= 1 && _moneySystem->TryChangeBalance(reward)) OnQuestRewardGranted(*quest);
        quest->MarkRewardClaimed();
    }
    const Ref<Quest> next = ActiveQuestOf(*giver, *_saveService);
    // Settled before OnQuestComplete is raised, so that nothing its listeners do changes the
    // choice.
    const bool followsByItself = next && next->AutoStart();
    OnQuestComplete(*quest);
    if (followsByItself) {
        // The giver stays current through the chain. With quests a, b and c where only b starts by
        // itself, b runs as soon as a is done; OnQuestCompletedFor is first raised after b, and c
        // waits for its dialog.
        Run(*next);
    } else {
        _currentQuest = nullptr;
        OnFocusTask(nullptr);
        OnQuestCompletedFor(*giver);
        // Cleared only after the event, so that offers made by its listeners are still refused,
        // and before the notification, because EvaluateComeTo calls nobody while a giver is
        // current.
        _currentQuestContainer = nullptr;
        if (auto* module = dynamic_cast<QuestContainerModule*>(&*giver)) NotifyQuestContainerAvailability(module);
        EvaluateComeTo();
    }
    if (_questCompletedSound) _audioManager->PlaySound(_questCompletedSound, Owner().Position());
}

bool QuestSystem::HasActiveQuest(const IQuestContainer& container) const {
    return ActiveQuestOf(container, *_saveService) != nullptr;
}

bool QuestSystem::IsTutorialContainer(const IQuestContainer& container) const {
    return Same(_tutorialContainer, container);
}

void QuestSystem::SetTutorialActive(bool active) {
    if (_isTutorialActive == active) return;
    _isTutorialActive = active;
    OnTutorialStateChanged();
}

bool QuestSystem::IsTutorialFullyComplete() const {
    if (!_tutorialContainer) return true;
    // A module must also be through with its completion dialog: one that is due or still showing
    // keeps the tutorial open. Other givers go by the tutorial flag alone.
    const auto* module = dynamic_cast<const QuestContainerModule*>(&*_tutorialContainer);
    if (!module) return !_isTutorialActive;
    return !module->HasAvailableQuests() && !module->IsCompletionDialogDue() && !module->IsShowingCompletionDialog();
}

void QuestSystem::DebugForceStartFor(IQuestContainer& container) {
    _currentQuestContainer = container;
    OnQuestLaunchedFor(container);
}

bool QuestSystem::DebugTrySetActiveQuest(IQuestContainer& container, Quest& quest) {
    if (_currentQuest) return false;
    const auto quests = container.Quests();
    const auto at = std::ranges::find(quests, Ref<Quest>(quest));
    if (at == quests.end()) return false;
    // Quests after the chosen one are reopened as well, since progress goes in order: picking b of
    // a, b and c leaves a saved and opens b and c.
    for (auto each = at; each != quests.end(); ++each) {
        _saveService->UnmarkQuestComplete(container.ContainerId(), (*each)->QuestId());
        (*each)->DebugResetForReplay();
    }
    if (container.IsTutorial()) {
        _tutorialContainer = container;
        SetTutorialActive(true);
    }
    _currentQuestContainer = container;
    LaunchQuestAfterDialog(quest);
    return true;
}

bool QuestSystem::DebugCompleteActiveQuest() {
    if (!_currentQuest) return false;
    // Takes the usual way through OnQuestCompleted, so payment and a quest that follows by itself
    // happen as in play.
    _currentQuest->DebugForceComplete();
    return true;
}

void QuestSystem::DebugCompleteAllAvailableQuests() {
    // A copy, because a giver that notifies or unregisters meanwhile alters the member list.
    const std::vector<Ref<QuestContainerModule>> givers = _availableQuestContainers;
    for (const Ref<QuestContainerModule>& giver : givers) {
        if (giver) giver->DebugCompleteAllQuests();
    }
}

std::vector<QuestDebugEntry> QuestSystem::DebugQuestEntries() const {
    std::vector<QuestDebugEntry> entries;
    for (const Ref<QuestContainerModule>& giver : _allQuestContainers) {
        if (!giver) continue;
        for (const Ref<Quest>& quest : giver->Quests()) {
            if (quest) entries.push_back({giver, quest, giver->ContainerId(), quest->QuestId()});
        }
    }
    return entries;
}

bool QuestSystem::IsDebugQuestCompleted(const QuestDebugEntry& entry) const {
    return _saveService->IsQuestComplete(entry.containerId, entry.questId);
}

bool QuestSystem::DebugTrySetActiveQuest(const QuestDebugEntry& entry) {
    auto* giver = Cast<QuestContainerModule>(entry.container.Get());
    auto* quest = Cast<Quest>(entry.quest.Get());
    // A giver or quest of another type yields false before anything is changed.
    return giver && quest && DebugTrySetActiveQuest(*giver, *quest);
}

}  // namespace fernwick

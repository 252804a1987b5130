#pragma once

#include "game/core/sound/Sound.h"
#include "game/hud/debug/IQuestDebugControls.h"
#include "game/progress/tutorial/ITutorialState.h"
#include "game/quests/core/IQuestContainer.h"

namespace fernwick {

class IAudioService;
class MoneySystem;
class Quest;
class QuestContainerModule;
class QuestTask;
class SaveService;
class SpeechBubbleService;

/// The club's quests: who hands them out, the one that runs and whose it is, the call to come and fetch the next,
/// and whether the tutorial still has work for the player. A quest's dialog plays in the speech bubble and launches
/// it at its end; a quest done is saved, then paid once, and its giver's next quest follows by itself when it is
/// marked so.
class QuestSystem final : public Component, public ITutorialState, public IQuestDebugControls {
public:
    static void Describe(Schema<QuestSystem>& schema);

    static constexpr float SegmentHold = 0.75f;  ///< Seconds that each part of a dialog stays.

    Event<IQuestContainer&> OnQuestLaunchedFor;
    Event<IQuestContainer&> OnQuestCompletedFor;
    Event<int, const std::string&> OnQuestLevelStarted;    ///< Completed quests + 1, and the quest's id.
    Event<int, const std::string&> OnQuestLevelCompleted;  ///< Completed quests, this one among them.
    Event<Quest&> OnQuestAboutToStart;
    Event<Quest&> OnQuestComplete;
    Event<Quest&> OnQuestRewardGranted;
    Event<QuestTask*> OnFocusTask;  ///< Null once a quest has ended with none to follow.
    Event<bool> OnComeToAvailableChanged;
    Event<QuestTask&> OnUpdateTaskCount;
    Event<> OnTutorialStateChanged;
    Event<IQuestContainer&> OnComeToShownFor;
    Event<IQuestContainer&> OnQuestBubbleStarted;
    Event<IQuestContainer&> OnCompletionBubbleStarted;

    void RegisterQuestContainer(QuestContainerModule* container);
    void RegisterTutorialContainer(IQuestContainer& container);
    void UnregisterQuestContainer(QuestContainerModule* container);
    void NotifyQuestContainerAvailability(QuestContainerModule* container);
    /// Offers the giver's next quest; nothing while the bubble speaks or another quest is under way.
    void ShowQuestDialogFor(IQuestContainer& container);
    /// False, and nothing shown, while the bubble is busy. `onSaid` is called only once the text has played to its end,
    /// not when another speaker cut it short.
    bool ShowCompletionBubbleFor(IQuestContainer& container, const std::string& text, std::function<void()> onComplete,
                                 std::function<void()> onSaid = {});
    void HideQuestDialogFor(IQuestContainer& container);

    bool IsTutorial() const override { return _isTutorialActive; }
    bool IsTutorialActive() const { return _isTutorialActive; }
    bool IsTutorialFullyComplete() const;
    bool IsComeToAvailable() const { return _isComeToAvailable; }
    Ref<IQuestContainer> CurrentComeToContainer() const { return _currentComeToContainer; }
    Ref<IQuestContainer> CurrentQuestContainer() const { return _currentQuestContainer; }
    Ref<Quest> CurrentQuest() const { return _currentQuest; }
    std::span<const Ref<QuestContainerModule>> AllQuestContainers() const { return _allQuestContainers; }
    /// Completed quests of all givers, their completion dialogs left out.
    int CompletedQuestCount() const;
    static Ref<Quest> ActiveQuestOf(const IQuestContainer& container, SaveService& save);

    void DebugForceStartFor(IQuestContainer& container);
    void DebugForceCompleteFor(IQuestContainer& container) { OnQuestCompletedFor(container); }
    /// Takes the quest and those after it out of the save and runs it at once.
    bool DebugTrySetActiveQuest(IQuestContainer& container, Quest& quest);
    bool DebugCompleteActiveQuest() override;
    void DebugCompleteAllAvailableQuests() override;
    std::vector<QuestDebugEntry> DebugQuestEntries() const override;
    bool IsDebugQuestCompleted(const QuestDebugEntry& entry) const override;
    bool DebugTrySetActiveQuest(const QuestDebugEntry& entry) override;
    /// For a giver's own debug completion, which raises the events itself.
    void SetCurrentQuestContainer(IQuestContainer& container) { _currentQuestContainer = container; }

private:
    void Inject(Container& services) override;
    void Start() override { EvaluateComeTo(); }

    void LaunchQuestAfterDialog(Quest& quest);
    void Run(Quest& quest);
    void OnQuestCompleted();
    void OnQuestFocus(QuestTask& task) { OnFocusTask(&task); }
    void OnQuestCount(QuestTask& task) { OnUpdateTaskCount(task); }
    void Listen(Quest& quest, bool on);
    void EvaluateComeTo();
    void AddAvailable(QuestContainerModule* container);
    void RemoveAvailable(QuestContainerModule* container);
    Ref<QuestContainerModule> FirstAvailable();
    void SetTutorialActive(bool active);
    bool HasActiveQuest(const IQuestContainer& container) const;
    bool IsTutorialContainer(const IQuestContainer& container) const;

    Asset<Sound> _questCompletedSound;  ///< Once for each quest done, at this object.

    Ref<SaveService> _saveService;
    Ref<IAudioService> _audioManager;
    Ref<MoneySystem> _moneySystem;
    Ref<SpeechBubbleService> _speechBubbleService;

    Ref<IQuestContainer> _currentQuestContainer;
    Ref<IQuestContainer> _tutorialContainer;
    bool _isTutorialActive = false;
    Ref<Quest> _currentQuest;
    Ref<IQuestContainer> _currentComeToContainer;
    std::vector<Ref<QuestContainerModule>> _availableQuestContainers;
    std::vector<Ref<QuestContainerModule>> _allQuestContainers;
    bool _isComeToAvailable = false;
};

}  // namespace fernwick

#pragma once

#include "game/actors/voice/VoicelineType.h"
#include "game/core/Game.h"

namespace fernwick {

class IQuestContainer;
class QuestTask;
class SaveService;

/// What a giver says of a quest and pays for it.
struct QuestData {
    static void Describe(Schema<QuestData>& schema);

    std::string questId;            ///< Saved under the giver's id once done; never change it.
    std::string QuestDescription;   ///< The giver's dialog; "<br>" parts what the bubble shows one after another.
    std::string RewardDescription;  ///< On the card that announces it done.
    int MoneyReward = 0;            ///< Dollars; nothing is paid below 1.
    VoicelineType ComeToMeVoiceline = VoicelineType::None;  ///< While the player is called over for it.
    VoicelineType SpeechVoiceline = VoicelineType::None;    ///< When its dialog begins.
};

/// One job that a giver hands out: its tasks, below it in order, done one at a time. The quest picks the task to
/// work on, takes back the tasks after one that fell back, and tells when all are done. A task marked as a boundary is
/// a checkpoint: once it is done nothing at or before it falls back, and the search for the next starts after it.
class Quest final : public Component {
public:
    static void Describe(Schema<Quest>& schema);

    Event<> OnComplete;
    Event<QuestTask&> OnFocusTask;
    Event<QuestTask&> OnUpdateSubTasksCount;

    void Launch();
    void Stop() { _isActive = false; }
    void MarkRewardClaimed() { _isRewardGetted = true; }
    /// Saves it done as though every task had been. Only while the game runs.
    void DebugForceComplete();
    /// Makes it new again; the caller takes it out of the save.
    void DebugResetForReplay();

    std::span<const Ref<QuestTask>> QuestTasks() const { return _questTasks; }
    const QuestData& Data() const { return _questData; }
    const std::string& QuestId() const { return _questData.questId; }
    bool IsActive() const { return _isActive; }
    bool IsComplete() const { return _isComplete; }
    bool IsRewardGetted() const { return _isRewardGetted; }
    bool AutoStart() const { return _autoStart; }
    /// The task last made active; null when none.
    Ref<QuestTask> ActiveTask() const { return _activeQuestTask; }

private:
    void CheckSettings();
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void Start() override;

    /// Starts or shows the first task not done after the last boundary done, and hides those after it.
    Ref<QuestTask> DetermineActiveTask();
    void OnTaskStatus(QuestTask& task, bool completed);
    void OnTaskCount(QuestTask& task) { OnUpdateSubTasksCount(task); }
    void ReleaseAll();
    bool IsSavedComplete() const;

    bool _autoStart = false;  ///< It follows the giver's quest before it without a dialog.
    QuestData _questData;

    Ref<SaveService> _saveService;

    Ref<IQuestContainer> _questContainer;
    std::vector<Ref<QuestTask>> _questTasks;
    Ref<QuestTask> _activeQuestTask;
    bool _isActive = false;
    bool _isComplete = false;
    bool _isRewardGetted = false;
};

}  // namespace fernwick

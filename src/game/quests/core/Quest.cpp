/*
 * Works through a quest's tasks in order and reports when all are done. Awake gathers the tasks,
 * OnEnable listens to them, and Launch prepares them and picks the first to work on. Status
 * reports then land in OnTaskStatus, which updates the task's flag and picks again through
 * DetermineActiveTask. The running flag gates this: it is cleared before tasks are released, so
 * that what they report on the way out is ignored.
 */
#include "game/quests/core/Quest.h"

#include "game/progress/save/SaveService.h"
#include "game/quests/core/IQuestContainer.h"
#include "game/quests/core/QuestTask.h"

namespace fernwick {

void QuestData::Describe(Schema<QuestData>& schema) {
    schema.Required("questId", &QuestData::questId)
        .Field("questDescription", &QuestData::QuestDescription)
        .Field("rewardDescription", &QuestData::RewardDescription)
        .Field("moneyReward", &QuestData::MoneyReward)
        .Field("comeToMeVoiceline", &QuestData::ComeToMeVoiceline)
        .Field("speechVoiceline", &QuestData::SpeechVoiceline);
}

void Quest::Describe(Schema<Quest>& schema) {
    schema.Field("autoStart", &Quest::_autoStart)
        .Required("questData", &Quest::_questData)
        .AfterRead(&Quest::CheckSettings);
}

// The save knows a quest by its id under its giver: without one, or with a sibling's, it would be saved as done for
// another, or never.
void Quest::CheckSettings() {
    if (_questData.questId.empty()) throw std::invalid_argument("a quest needs an id");
    const SceneObject* giver = Owner().Parent();
    if (!giver) return;
    // Only siblings before this one are looked at; a later one with the same id meets this one in
    // its own check.
    for (const SceneObject* sibling : giver->Children()) {
        if (sibling == &Owner()) break;
        for (const Ref<Quest>& other : sibling->GetComponents<Quest>()) {
            if (other->QuestId() == _questData.questId) {
                throw std::invalid_argument(
                    fmt::format("the quest id \"{}\" is {}'s too, under the same giver", QuestId(), sibling->Path()));
            }
        }
    }
}

void Quest::Inject(Container& services) { services.Fill(_saveService); }

void Quest::Awake() {
    for (SceneObject* above = Owner().Parent(); above && !_questContainer; above = above->Parent()) {
        _questContainer = above->GetComponent<IQuestContainer>();
    }
    for (SceneObject* child : Owner().Children()) {
        // A task on a child that is switched off is left out, so the quest can be done without it.
        if (!child->IsActiveSelf()) continue;
        for (const Ref<QuestTask>& task : child->GetComponents<QuestTask>()) _questTasks.push_back(task);
    }
}

void Quest::OnEnable() {
    for (const Ref<QuestTask>& task : _questTasks) {
        ListenWhileEnabled(task, &QuestTask::OnChangeCompleteStatus, &Quest::OnTaskStatus);
        ListenWhileEnabled(task, &QuestTask::OnChangeCompletedSubTasksCount, &Quest::OnTaskCount);
    }
}

void Quest::Start() {
    _isComplete = IsSavedComplete();
    // A quest saved as done counts as paid, so its reward is not granted again.
    _isRewardGetted = _isComplete;
}

bool Quest::IsSavedComplete() const {
    return _questContainer && _saveService->IsQuestComplete(_questContainer->ContainerId(), QuestId());
}

void Quest::Launch() {
    for (const Ref<QuestTask>& task : _questTasks) {
        task->RelatedQuest = Ref<Quest>(this);
        task->InitializeTask();
    }
    // Set before the pick: a task whose goal is already met may report it from within StartTask,
    // and OnTaskStatus would drop that.
    _isActive = true;
    _activeQuestTask = DetermineActiveTask();
}

Ref<QuestTask> Quest::DetermineActiveTask() {
    size_t start = 0;
    // Searched from the back for the last boundary done. With tasks 0 to 3 and boundary 1 done,
    // start becomes 2, so task 0 is passed over even if it is open.
    for (size_t i = _questTasks.size(); i-- > 0;) {
        if (_questTasks[i]->IsBoundary() && _questTasks[i]->IsCompleted()) {
            start = i + 1;
            break;
        }
    }
    const auto found =
        std::find_if(_questTasks.begin() + static_cast<std::ptrdiff_t>(std::min(start, _questTasks.size())),
                     _questTasks.end(), [](const Ref<QuestTask>& task) { return !task->IsCompleted(); });
    if (found == _questTasks.end()) return nullptr;
    const Ref<QuestTask> task = *found;
    for (auto later = found + 1; later != _questTasks.end(); ++later) {
        // A later task that had begun is taken back once; the hided flag keeps HideTask from being
        // called again at the next pick.
        if ((*later)->IsStarted() && !(*later)->IsHided()) {
            (*later)->SetHided(true);
            (*later)->HideTask();
        }
    }
    if (task->IsStarted()) {
        task->SetHided(false);
        task->ShowTask();
    } else {
        // Marked started first, so that a pick nested in StartTask shows the task rather than
        // starting it twice.
        task->SetStarted(true);
        task->StartTask();
    }
    // Done within its own start: the status report nested in it has moved on already.
    if (task->IsCompleted()) return _activeQuestTask;
    OnFocusTask(*task);
    return task;
}

void Quest::OnTaskStatus(QuestTask& task, bool completed) {
    // A stray report from a task of a quest that is not running would mark it done without a save.
    if (!_isActive) return;
    if (completed) {
        task.SetCompleted(true);
        _isComplete = std::ranges::all_of(_questTasks, [](const Ref<QuestTask>& each) { return each->IsCompleted(); });
        if (_isComplete) {
            // Cleared before the release, and the release comes before OnComplete, whose listeners
            // may launch the next quest at once.
            _isActive = false;
            ReleaseAll();
            OnComplete();
            return;
        }
    } else {
        // A goal undone counts only while no boundary from this task to the end is done. With
        // boundary 2 done, a report from task 0 is ignored and it stays completed; one from task 3
        // reopens it.
        const auto at = std::ranges::find(_questTasks, Ref<QuestTask>(task));
        if (std::any_of(at, _questTasks.end(),
                        [](const Ref<QuestTask>& each) { return each->IsBoundary() && each->IsCompleted(); })) {
            return;
        }
        task.SetCompleted(false);
    }
    _activeQuestTask = DetermineActiveTask();
}

void Quest::ReleaseAll() {
    for (const Ref<QuestTask>& task : _questTasks) task->ReleaseTask();
}

void Quest::DebugForceComplete() {
    if (_isComplete) return;
    if (_isActive) {
        _isActive = false;
        ReleaseAll();
    }
    for (const Ref<QuestTask>& task : _questTasks) task->SetCompleted(true);
    _isComplete = true;
    // Saved here because the quest system saves only the quest that it runs itself.
    if (_questContainer) _saveService->MarkQuestComplete(_questContainer->ContainerId(), QuestId());
    OnComplete();
}

void Quest::DebugResetForReplay() {
    if (_isActive) {
        _isActive = false;
        ReleaseAll();
    }
    for (const Ref<QuestTask>& task : _questTasks) task->ResetFlags();
    _activeQuestTask = nullptr;
    _isComplete = false;
    _isRewardGetted = false;
}

}  // namespace fernwick

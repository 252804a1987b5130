/*
 * Turns the quest system's events into one line of text and a fade. The handlers only store the
 * focused task or the availability flag; RefreshView then decides everything from that state. A
 * task comes before the come-to text, and with neither the line is emptied and faded out.
 */
#include "game/quests/panel/QuestPanelView.h"

#include "engine/scene/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/quests/core/QuestSystem.h"
#include "game/quests/core/QuestTask.h"

namespace fernwick {

using Self = QuestPanelView;

void QuestPanelView::Describe(Schema<QuestPanelView>& schema) {
    schema.Required("questText", &Self::_questText)
        .Required("canvasGroup", &Self::_canvasGroup)
        .Field("fadeDuration", &Self::_fadeDuration)
        .Field("comeToText", &Self::_comeToText);
}

void QuestPanelView::Inject(Container& services) { services.Fill(_questSystem); }

void QuestPanelView::OnEnable() {
    _isComeToAvailable = _questSystem->IsComeToAvailable();
    RefreshView();
    ListenWhileEnabled(_questSystem, &QuestSystem::OnFocusTask, &Self::OnFocusTask);
    ListenWhileEnabled(_questSystem, &QuestSystem::OnComeToAvailableChanged, &Self::OnComeToAvailableChanged);
    ListenWhileEnabled(_questSystem, &QuestSystem::OnUpdateTaskCount, &Self::OnUpdateTaskCount);
}

void QuestPanelView::OnFocusTask(QuestTask* task) {
    _currentTask = task ? Ref<QuestTask>(*task) : nullptr;
    RefreshView();
}

void QuestPanelView::OnComeToAvailableChanged(bool available) {
    _isComeToAvailable = available;
    RefreshView();
}

void QuestPanelView::OnUpdateTaskCount(QuestTask& task) {
    // Compares by identity, so a count change in a task that is not in focus leaves the text and
    // the fade alone.
    if (_currentTask && &*_currentTask == &task) RefreshView();
}

std::string QuestPanelView::FormatTaskText(const QuestTask& task) {
    const QuestTaskData& data = task.TaskData();
    // The count appears from two steps up: with 2 of 5 done, the description is followed by "2/5".
    if (data.SubTaskCount < 2) return data.TaskDescription;
    return fmt::format("{} {}/{}", data.TaskDescription, task.SubTaskCompletedCount(), data.SubTaskCount);
}

void QuestPanelView::RefreshView() {
    if (_currentTask) {
        _questText->SetText(FormatTaskText(*_currentTask));
        SetVisible(true);
    } else if (_isComeToAvailable) {
        _questText->SetText(_comeToText);
        SetVisible(true);
    } else {
        _questText->SetText("");
        SetVisible(false);
    }
}

void QuestPanelView::SetVisible(bool visible) {
    FadeTo(visible ? 1.f : 0.f);
    _canvasGroup->SetBlocksRaycasts(visible);
}

void QuestPanelView::FadeTo(float alpha) {
    // The running fade must end first, or two tweens would write the alpha at once when visibility
    // flips midway.
    _visibilityTween.Kill();
    _visibilityTween = Tweens::To(*_canvasGroup, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, alpha, _fadeDuration);
}

}  // namespace fernwick

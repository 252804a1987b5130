/*
 * Drives a task board and a completion popup through tween sequences, one for each, so that either
 * can restart without touching the other. Showing the board activates it and fades it in, updating
 * it punches its scale and slides the bar's mask, and hiding it fades it out before deactivating
 * it. The bar has no stored value: the mask's place between two marker objects is the progress.
 */
#include "game/quests/panel/QuestUILogic.h"

#include "engine/scene/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/quests/core/QuestTask.h"

namespace fernwick {
namespace {

Tween Fade(Graphic& graphic, float alpha, float duration) {
    return Tweens::To(graphic, &Graphic::Alpha, &Graphic::SetAlpha, alpha, duration);
}

}  // namespace

using Self = QuestUILogic;

void QuestUILogic::Describe(Schema<QuestUILogic>& schema) {
    schema.Required("questUI", &Self::_questUI)
        .Required("questUIPanel", &Self::_questUIPanel)
        .Required("taskDescriptionText", &Self::_taskDescriptionText)
        .Required("progressBar", &Self::_progressBar)
        .Required("progressBarMask", &Self::_progressBarMask)
        .Required("progressBarMaskFrom", &Self::_progressBarMaskFrom)
        .Required("progressBarMaskTo", &Self::_progressBarMaskTo)
        .Required("progressBarSprite", &Self::_progressBarSprite)
        .Required("progressBarOutlineSprite", &Self::_progressBarOutlineSprite)
        .Required("progressBarBgSprite", &Self::_progressBarBgSprite)
        .Required("questCompletedPopup", &Self::_questCompletedPopup)
        .Required("questCompletedPanel", &Self::_questCompletedPanel)
        .Required("questCompletedText", &Self::_questCompletedText)
        .Field("textPositionWithBar", &Self::_textPositionWithBar)
        .Method("Deactivate", &Self::Deactivate)
        .Method("ShowQuestUI", &Self::ShowQuestUI)
        .Method("ShowComeToUI", &Self::ShowComeToUI)
        .Method("UpdateQuestUI", &Self::UpdateQuestUI)
        .Method("HideQuestUI", &Self::HideQuestUI)
        .Method("ShowQuestCompletedPopup", &Self::ShowQuestCompletedPopup);
}

void QuestUILogic::Deactivate() {
    _questUI->SetActive(false);
    _questCompletedPopup->SetActive(false);
}

std::array<Ref<Graphic>, 3> QuestUILogic::BarSprites() const {
    return {_progressBarSprite, _progressBarOutlineSprite, _progressBarBgSprite};
}

Vec3 QuestUILogic::MaskAt(float progress) const {
    const Vec3 from = _progressBarMaskFrom->LocalPosition();
    return from + (_progressBarMaskTo->LocalPosition() - from) * progress;
}

// Reads the progress back from where the mask stands now, so while the mask slides the result
// trails the task's count. With markers 4 units apart and the mask 1 unit from the first, it gives
// 0.25. Markers in the same place give 0 instead of a division by zero.
float QuestUILogic::Progress() const {
    const Vec3 from = _progressBarMaskFrom->LocalPosition(), to = _progressBarMaskTo->LocalPosition();
    const float length = glm::length(to - from);
    return length > 0 ? glm::length(_progressBarMask->LocalPosition() - from) / length : 0;
}

void QuestUILogic::ShowQuestUI(QuestTask* task) {
    if (!task) {
        HideQuestUI();
        return;
    }
    Log::Info("SHOW QUEST");
    // A hide still under way must be stopped, since its completion would deactivate the board that
    // is being shown.
    _questUISequence.Kill();
    _questUI->SetActive(true);
    _questUISequence = Tweens::NewSequence(this)
                           .Append(Fade(*_questUIPanel, 1, FadeDuration))
                           .Join(Fade(*_taskDescriptionText, 1, FadeDuration));
    _taskDescriptionText->SetText(task->TaskData().TaskDescription);
    if (task->TaskData().SubTaskCount > 1) {
        _taskDescriptionText->Owner().SetLocalPosition(_textPositionWithBar);
        _progressBar->SetActive(true);
        // The mask starts at the empty end; UpdateQuestUI moves it on from there.
        _progressBarMask->SetLocalPosition(_progressBarMaskFrom->LocalPosition());
        for (const Ref<Graphic>& sprite : BarSprites()) _questUISequence.Join(Fade(*sprite, 1, FadeDuration));
    } else {
        _progressBar->SetActive(false);
        // An earlier task with a bar may have left the text moved up, so it is put back
        // explicitly.
        _taskDescriptionText->Owner().SetLocalPosition(Vec3(0));
    }
}

void QuestUILogic::ShowComeToUI(const std::string& text) {
    _questUISequence.Kill();
    _questUI->SetActive(true);
    _progressBar->SetActive(false);
    _taskDescriptionText->Owner().SetLocalPosition(Vec3(0));
    _questUISequence = Tweens::NewSequence(this)
                           .Append(Fade(*_questUIPanel, 1, FadeDuration))
                           .Join(Fade(*_taskDescriptionText, 1, FadeDuration));
    _taskDescriptionText->SetText(text);
}

void QuestUILogic::UpdateQuestUI(QuestTask& task) {
    // Finishing the last punch before starting another keeps quick updates from punching a scale
    // that is still displaced.
    _punchTweener.Complete();
    _punchTweener = Tweens::PunchScale(*_questUI, Vec3(0.1f), 0.1f, 10, 1);
    if (task.TaskData().SubTaskCount > 1) {
        _progressBarTween.Kill();
        if (!_progressBar->IsActiveSelf()) {
            _progressBar->SetActive(true);
            _progressBarMask->SetLocalPosition(_progressBarMaskFrom->LocalPosition());
        }
        // The casts avoid integer division, which would give 0 until the last step. With 2 of 5
        // steps done the target is 0.4, and the clamp keeps a count above the total from pushing
        // the mask past its end marker.
        const float progress =
            std::clamp(float(task.SubTaskCompletedCount()) / float(task.TaskData().SubTaskCount), 0.f, 1.f);
        _progressBarTween = Tweens::LocalMove(*_progressBarMask, MaskAt(progress), 0.1f);
    }
    _taskDescriptionText->SetText(task.TaskData().TaskDescription);
}

void QuestUILogic::HideQuestUI() {
    _questUISequence.Kill();
    _questUISequence = Tweens::NewSequence(this)
                           .Append(Fade(*_questUIPanel, 0, FadeDuration))
                           .Join(Fade(*_taskDescriptionText, 0, FadeDuration));
    if (_progressBar->IsActiveSelf()) {
        for (const Ref<Graphic>& sprite : BarSprites()) _questUISequence.Join(Fade(*sprite, 0, FadeDuration));
    }
    // Deactivation waits for the fade, which would otherwise never be seen.
    _questUISequence.OnComplete([this] { _questUI->SetActive(false); });
}

void QuestUILogic::ShowQuestCompletedPopup() {
    // A quest completed while the popup is still up starts it afresh: the old sequence goes, along
    // with its closing callback, and alpha and scale return to zero before the new one runs.
    _completedSequence.Kill();
    _questCompletedPopup->SetActive(true);
    _questCompletedPanel->SetAlpha(0);
    _questCompletedText->SetAlpha(0);
    _questCompletedPopup->SetLocalScale(Vec3(0));
    // Joined tweens run beside the step before them, so the opening lasts as long as its longest
    // part: 0.25 seconds in, 3 held and 0.25 out make 3.5 in all.
    _completedSequence = Tweens::NewSequence(this)
                             .Append(Fade(*_questCompletedPanel, 1, 0.1f))
                             .Join(Fade(*_questCompletedText, 1, 0.1f))
                             .Join(Tweens::Scale(*_questCompletedPopup, 1, 0.25f).SetEase(Ease::OutBack))
                             .AppendInterval(3)
                             .Append(Fade(*_questCompletedPanel, 0, 0.25f))
                             .Join(Fade(*_questCompletedText, 0, 0.25f));
    _completedSequence.OnComplete([this] { _questCompletedPopup->SetActive(false); });
}

}  // namespace fernwick

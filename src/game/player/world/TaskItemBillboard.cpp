/*
 * Shows and hides a card by scaling it between nothing and full size. One tween is shared by
 * Initialize, Show and Hide, and each of them kills it before going on, so two animations never
 * pull at the scale together.
 */
#include "game/player/world/TaskItemBillboard.h"

#include "engine/scene/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace fernwick {

void TaskItemBillboard::Describe(Schema<TaskItemBillboard>& schema) {
    schema.Required("taskDescription", &TaskItemBillboard::_taskDescription)
        .Required("fill", &TaskItemBillboard::_fill)
        .Field("animationDuration", &TaskItemBillboard::_animationDuration);
}

void TaskItemBillboard::Initialize() {
    _tween.Kill();
    SetProgress(0);
    Owner().SetLocalScale(Vector::Zero);
    Owner().SetActive(false);
}

void TaskItemBillboard::Show(std::string_view description, float progress) {
    _taskDescription->SetText(description);
    SetProgress(progress);
    Owner().SetLocalScale(Vector::Zero);
    Owner().SetActive(true);
    // A Hide still under way has to end here, since its completion would switch the card off again
    // while it is being shown.
    _tween.Kill();
    _tween = Tweens::Scale(Owner(), 1, _animationDuration).SetEase(Ease::OutBack);
}

void TaskItemBillboard::SetProgress(float progress) { _fill->SetFillAmount(progress); }

void TaskItemBillboard::Hide() {
    _tween.Kill();
    SceneObject& card = Owner();
    // The card stays active while it shrinks and goes inactive on completion.
    _tween = Tweens::Scale(card, 0.0f, _animationDuration).SetEase(Ease::InBack);
    _tween.OnComplete([&card] { card.SetActive(false); });
}

}  // namespace fernwick

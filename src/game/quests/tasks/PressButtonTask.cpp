/*
 * Completes a quest step when a button in the world is pressed. The press handler goes on once, at
 * initialisation, and stays through start, show and hide, which touch only the hint; completing or
 * releasing the task takes both away.
 */
#include "game/quests/tasks/PressButtonTask.h"

#include "game/player/world/WorldButton.h"
#include "game/player/world/WorldButtonHintableTarget.h"

namespace fernwick {

using Self = PressButtonTask;

void PressButtonTask::Describe(Schema<PressButtonTask>& schema) {
    schema.Extends<QuestTask>()
        .Field("button", &Self::button)
        .Field("hintable", &Self::hintable)
        .Method("OnActivatorPressed", &Self::OnActivatorPressed);
}

void PressButtonTask::InitializeTask() {
    if (!button) {
        Log::Error("{} has no button to press, so only a scene event can complete it", Owner().Path());
        return;
    }
    // Once, however often the quest is played: a press then completes it once.
    ListenToButton(true);
}

// A press before the start is dropped here, as the handler is already attached by then.
void PressButtonTask::OnPress() {
    if (IsStarted()) CompleteTask();
}

void PressButtonTask::CompleteTask() {
    ReleaseHintable();
    ListenToButton(false);
    RaiseCompleted();
}

void PressButtonTask::ReleaseTask() {
    ReleaseHintable();
    ListenToButton(false);
}

void PressButtonTask::ListenToButton(bool on) {
    if (!button) return;
    button->OnPress.Remove(this, &Self::OnPress);
    if (on) button->OnPress.Add(this, &Self::OnPress);
}

// Releasing first keeps a show that follows a start from requesting a second hint.
void PressButtonTask::CreateHintTargetFor() {
    ReleaseHintable();
    if (!hintable) return;
    RequestHint(*hintable, {0, 0.2f, 0}, true);
    _isHinted = true;
}

// The flag is cleared on the first call, so a later one does not release the same hint again.
void PressButtonTask::ReleaseHintable() {
    if (std::exchange(_isHinted, false) && hintable) ReleaseHint(Ref<IHintableTarget>(*hintable));
}

}  // namespace fernwick

/*
 * Completes a quest step when any poster reports `OnCompleteHint`, while hinting at just one,
 * chosen at initialisation by the actor's position. It therefore listens on two levels: to the
 * target's grabs, which hide and restore the hint, and to every listed poster for the completion.
 */
#include "game/quests/tasks/TearPosterTask.h"

#include "game/actors/framework/Actor.h"
#include "game/messes/posters/PostersLogic.h"

namespace fernwick {

using Self = TearPosterTask;

void TearPosterTask::Inject(Container& services) {
    QuestTask::Inject(services);
    services.Fill(_postersLogic, _actor);
}

void TearPosterTask::InitializeTask() {
    _targetPoster = _postersLogic->FindUseablePosterForActor(_actor->MoveableTransform().Position());
}

void TearPosterTask::StartTask() {
    SubscribeToPosters();
    CreateHint();
}

void TearPosterTask::ShowTask() {
    SubscribeToPosters();
    CreateHint();
}

void TearPosterTask::HideTask() {
    UnsubscribeFromPosters();
    ReleasePosterHint();
}

void TearPosterTask::CompleteTask() {
    RaiseCompleted();
    UnsubscribeFromPosters();
    ReleasePosterHint();
}

void TearPosterTask::ReleaseTask() {
    UnsubscribeFromPosters();
    ReleasePosterHint();
}

// Start and show both come here. The target's handlers are removed and added afresh on each call,
// while the flag lets the pass over all posters run once until the next unsubscribe.
void TearPosterTask::SubscribeToPosters() {
    if (_targetPoster) {
        _targetPoster->OnGrab.Remove(this, &Self::OnPosterGrabbed);
        _targetPoster->OnGrab.Add(this, &Self::OnPosterGrabbed);
        _targetPoster->OnUngrab.Remove(this, &Self::OnPosterUngrabbed);
        _targetPoster->OnUngrab.Add(this, &Self::OnPosterUngrabbed);
    }
    if (std::exchange(_isSubscribedToPosters, true)) return;
    for (const Ref<Poster>& poster : _postersLogic->Posters()) {
        if (!poster) continue;
        poster->OnCompleteHint.Remove(this, &Self::OnAnyPosterTorn);
        poster->OnCompleteHint.Add(this, &Self::OnAnyPosterTorn);
    }
}

void TearPosterTask::UnsubscribeFromPosters() {
    if (_targetPoster) {
        _targetPoster->OnGrab.Remove(this, &Self::OnPosterGrabbed);
        _targetPoster->OnUngrab.Remove(this, &Self::OnPosterUngrabbed);
    }
    if (!std::exchange(_isSubscribedToPosters, false)) return;
    for (const Ref<Poster>& poster : _postersLogic->Posters()) {
        if (poster) poster->OnCompleteHint.Remove(this, &Self::OnAnyPosterTorn);
    }
}

void TearPosterTask::CreateHint() {
    ReleasePosterHint();
    MoveHint(_hinted, _targetPoster, {0, 0.3f, 0}, false);
}

void TearPosterTask::ReleasePosterHint() {
    _isHintHiddenByGrab = false;
    ReleaseHint(std::exchange(_hinted, nullptr));
}

// The flag must be set after the release, because `ReleasePosterHint` clears it.
void TearPosterTask::OnPosterGrabbed(Poster&) {
    ReleasePosterHint();
    _isHintHiddenByGrab = true;
}

// If another hand still holds the poster, the hint waits for the last release. A poster that is no
// longer connected does not get its hint back.
void TearPosterTask::OnPosterUngrabbed(Poster& poster) {
    if (!_isHintHiddenByGrab || poster.IsGrabbed()) return;
    if (poster.IsConnected()) CreateHint();
}

}  // namespace fernwick

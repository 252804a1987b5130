/*
 * Brings out one patch of the gum or the chocolate family, marks it, and completes when a patch of
 * that family reports its hint complete. InitializeTask has to settle the family first, because
 * the subscriptions walk the containers of that same logic. Hiding, releasing and completing go
 * through Quiet, which drops listeners and hint together.
 */
#include "game/quests/tasks/CleanScrapperCleanableTask.h"

#include "game/actors/framework/Actor.h"
#include "game/guests/points/ActorWorldPoints.h"
#include "game/messes/scraper/ScrapperCleanablesLogic.h"
#include "game/messes/scraper/ScrapperCleanblesManager.h"

namespace fernwick {

namespace {
const Vec3 HintOffset{0, 0.15f, 0};
}  // namespace

using Self = CleanScrapperCleanableTask;

void CleanScrapperCleanableTask::Describe(Schema<CleanScrapperCleanableTask>& schema) {
    schema.Extends<QuestTask>().Field("isChocolate", &Self::_isChocolate);
}

void CleanScrapperCleanableTask::Inject(Container& services) {
    QuestTask::Inject(services);
    services.Fill(_scrapperCleanablesManager, _actor);
    // The world points are optional: without them no patch is ruled out as busy.
    _worldPoints = services.TryResolve<ActorWorldPoints>();
}

void CleanScrapperCleanableTask::InitializeTask() {
    _scrapperCleanablesLogic = _isChocolate ? _scrapperCleanablesManager->ChocolateCleanablesLogic()
                                            : _scrapperCleanablesManager->GumCleanablesLogic();
    if (!_scrapperCleanablesLogic) {
        if (!std::exchange(_warned, true)) Log::Warning("{} has no patches of its kind to ask for", Owner().Path());
        return;
    }
    // The search starts from the giver's position, and the filter turns down a patch whose object
    // is a busy world point.
    _targetGum = _scrapperCleanablesLogic->FindUseableGumForActor(
        _actor->MoveableTransform().Position(), [this](const ScrapperCleanablesContainer& patch) {
            return !_worldPoints || !_worldPoints->IsPointBussy(&patch.Owner());
        });
    if (_targetGum) {
        _scrapperCleanablesLogic->SpawnGum(_targetGum.Get(), false);
    } else if (!std::exchange(_warned, true)) {
        Log::Warning("{} finds no patch to bring out; any that is scraped off will do", Owner().Path());
    }
}

void CleanScrapperCleanableTask::ActivateTask() {
    // A target scraped off before the task was started or shown raises no further event to wait
    // for, so it is tested here.
    if (_targetGum && _targetGum->IsFullyDisconnected()) {
        CompleteTask();
        return;
    }
    SubscribeToAllContainers();
    if (!_targetGum) return;
    MoveHint(_hinted, _targetGum, HintOffset, false);
}

void CleanScrapperCleanableTask::SubscribeToAllContainers() {
    // The logic is tested before the flag is set, so a call made without a family does not count
    // as subscribed and a later one can still add the listeners.
    if (!_scrapperCleanablesLogic || std::exchange(_isSubscribedToContainers, true)) return;
    for (const Ref<ScrapperCleanablesContainer>& patch : _scrapperCleanablesLogic->ScContainers()) {
        if (patch) patch->OnCompleteHint.Add(this, &Self::OnAnyContainerCleaned);
    }
}

void CleanScrapperCleanableTask::UnsubscribeFromAllContainers() {
    if (!std::exchange(_isSubscribedToContainers, false) || !_scrapperCleanablesLogic) return;
    for (const Ref<ScrapperCleanablesContainer>& patch : _scrapperCleanablesLogic->ScContainers()) {
        if (patch) patch->OnCompleteHint.Remove(this, &Self::OnAnyContainerCleaned);
    }
}

void CleanScrapperCleanableTask::Quiet() {
    UnsubscribeFromAllContainers();
    ReleaseHint(std::exchange(_hinted, nullptr));
}

void CleanScrapperCleanableTask::CompleteTask() {
    Quiet();
    RaiseCompleted();
}

}  // namespace fernwick

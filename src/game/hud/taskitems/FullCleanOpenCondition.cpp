/*
 * Watches the day's income counts and opens the item once each trackable kind has an entry and a
 * count of at least one. Set-up waits a frame, subscribes and checks once; from then on an income
 * change announces progress and checks again. Opening the item from here, or destruction, ends the
 * subscription.
 */
#include "game/hud/taskitems/FullCleanOpenCondition.h"

#include "game/progress/income/IncomeLogic.h"
#include "game/progress/tutorial/ITutorialState.h"

namespace fernwick {

void FullCleanOpenCondition::Describe(Schema<FullCleanOpenCondition>& schema) {
    schema.Extends<TaskItemOpenCondition>();
}

void FullCleanOpenCondition::Inject(Container& services) {
    TaskItemOpenCondition::Inject(services);
    services.Fill(_incomeLogic);
    // Optional: without a tutorial state, Check goes ahead as if no tutorial were running.
    _questSystem = services.TryResolve<ITutorialState>();
}

float FullCleanOpenCondition::Progress() const {
    if (IsCompleted()) return 1;
    // Fourteen kinds are tracked, so seven with a count give 0.5; without an income logic the
    // result is 0.
    const auto done = std::ranges::count_if(
        TrackableTypes, [&](IncomeType type) { return _incomeLogic && _incomeLogic->GetCount(type) > 0; });
    return static_cast<float>(done) / static_cast<float>(TrackableTypes.size());
}

void FullCleanOpenCondition::Initialize() {
    TaskItemOpenCondition::Initialize();
    if (!IsCompleted()) StartRoutine(SubscribeRoutine());
}

// The day's counts are restored by then.
Routine FullCleanOpenCondition::SubscribeRoutine() {
    co_await NextFrame();
    _incomeLogic->OnIncomeChanged.Add(this, &FullCleanOpenCondition::OnIncomeChanged);
    _isSubscribed = true;
    // Catches counts that were reached before the subscription, which no event would report.
    Check();
}

void FullCleanOpenCondition::OnIncomeChanged(IncomeType, int) {
    NotifyProgressChanged();
    Check();
}

// A kind without an entry has no count: until every kind of mess pays, the round can not be done.
void FullCleanOpenCondition::Check() {
    if (IsCompleted() || (_questSystem && _questSystem->IsTutorial())) return;
    for (const IncomeType type : TrackableTypes) {
        if (!_incomeLogic->GetIncomePanelData(type) || _incomeLogic->GetCount(type) < 1) return;
    }
    Unsubscribe();
    OpenTaskItem();
}

void FullCleanOpenCondition::Unsubscribe() {
    // The exchange lets only the first call after a subscription through, and the null test covers
    // an income logic that is already gone.
    if (!std::exchange(_isSubscribed, false) || !_incomeLogic) return;
    _incomeLogic->OnIncomeChanged.Remove(this, &FullCleanOpenCondition::OnIncomeChanged);
}

void FullCleanOpenCondition::OnDestroy() {
    Unsubscribe();
    TaskItemOpenCondition::OnDestroy();
}

}  // namespace fernwick

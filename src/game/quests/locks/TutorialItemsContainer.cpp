/*
 * Switches its own object off once the tutorial is over, found either by a check half a second
 * after the start or after the delay that a completed quest begins.
 */
#include "game/quests/locks/TutorialItemsContainer.h"

#include "game/quests/core/QuestSystem.h"

namespace fernwick {

using Self = TutorialItemsContainer;

void TutorialItemsContainer::OnEnable() {
    if (_questSystem) ListenWhileEnabled(_questSystem, &QuestSystem::OnQuestCompletedFor, &Self::OnQuestCompletedFor);
}

void TutorialItemsContainer::OnDisable() { _isDeactivationScheduled = false; }

bool TutorialItemsContainer::IsTutorialOver() const { return !_questSystem || !_questSystem->IsTutorialActive(); }

Routine TutorialItemsContainer::FirstLookRoutine() {
    co_await Seconds(0.5f);
    if (IsTutorialOver()) Owner().SetActive(false);
}

void TutorialItemsContainer::OnQuestCompletedFor(IQuestContainer&) {
    // The flag is set only when the tutorial is over and stays set during the wait, so further
    // completions start no second countdown.
    if (!IsTutorialOver() || std::exchange(_isDeactivationScheduled, true)) return;
    StartRoutine(DeactivateRoutine());
}

Routine TutorialItemsContainer::DeactivateRoutine() {
    co_await Seconds(DeactivateDelay);
    _isDeactivationScheduled = false;
    if (IsTutorialOver()) Owner().SetActive(false);
}

}  // namespace fernwick

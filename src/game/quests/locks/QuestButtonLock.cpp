/*
 * Holds a button or lever blocked while a giver still has quests, and lets it go when the chosen
 * quest launches or none are left. The routine begun in Start finds the control by its tag and
 * keeps it in _activator, which also marks that there is something to release. The two quest
 * events then decide when Unblock runs.
 */
#include "game/quests/locks/QuestButtonLock.h"

#include "game/core/utilities/HierarchyUtilities.h"
#include "game/grab/activators/ArticulateActivator.h"
#include "game/quests/core/Quest.h"
#include "game/quests/core/QuestSystem.h"
#include "game/quests/givers/QuestContainerModule.h"
#include "game/quests/tags/HintableTag.h"

namespace fernwick {

using Self = QuestButtonLock;

void QuestButtonLock::Describe(Schema<QuestButtonLock>& schema) {
    schema.Required("questContainer", &Self::_questContainer)
        .Required("buttonTag", &Self::_buttonTag)
        .Field("unlockQuest", &Self::_unlockQuest);
}

void QuestButtonLock::Inject(Container& services) { services.Fill(_questSystem); }

void QuestButtonLock::OnEnable() {
    ListenWhileEnabled(_questSystem, &QuestSystem::OnQuestLaunchedFor, &Self::OnQuestLaunchedFor);
    ListenWhileEnabled(_questSystem, &QuestSystem::OnQuestCompletedFor, &Self::OnQuestCompletedFor);
}

Routine QuestButtonLock::LockRoutine() {
    co_await NextFrame();
    if (!_questContainer->HasAvailableQuests()) co_return;
    // Its quest is done already: blocking it now would keep it blocked, since nothing launches that quest again.
    if (_unlockQuest && _unlockQuest->IsComplete()) co_return;
    const auto found = Utilities::FindObjectsByTag(std::span(&_buttonTag, 1), false);
    const Ref<ArticulateActivatorHintableTag> tag =
        found.empty() ? nullptr : found.front()->GetComponent<ArticulateActivatorHintableTag>();
    if (!tag || !tag->ArticulateActivator()) {
        Log::Warning("{} finds no button tagged {} to block", Owner().Path(), _buttonTag.type->Name());
        co_return;
    }
    // Kept before the wait, so that a launch or completion heard while the blocking still runs
    // finds it.
    _activator = tag->ArticulateActivator();
    co_await _activator->ChangeBlockState(true);
}

bool QuestButtonLock::IsMine(const IQuestContainer& container) const {
    return &container == static_cast<const IQuestContainer*>(&*_questContainer);
}

// With quests A, B and C and B as the unlock quest, launching A changes nothing, as B is not
// active; launching B frees the button. With no unlock quest set, only the completion handler can.
void QuestButtonLock::OnQuestLaunchedFor(IQuestContainer& container) {
    if (!IsMine(container) || !_activator || !_unlockQuest) return;
    if (_unlockQuest->IsActive()) Unblock();
}

void QuestButtonLock::OnQuestCompletedFor(IQuestContainer& container) {
    if (IsMine(container) && _activator && !_questContainer->HasAvailableQuests()) Unblock();
}

void QuestButtonLock::Unblock() {
    // The field is emptied first, so later events find nothing to release.
    if (const Ref<ArticulateActivator> activator = std::exchange(_activator, nullptr)) {
        StartRoutine(activator->ChangeBlockState(false));
    }
}

}  // namespace fernwick

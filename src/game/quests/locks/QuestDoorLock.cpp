#include "game/quests/locks/QuestDoorLock.h"

#include "game/club/doors/Door.h"
#include "game/core/utilities/HierarchyUtilities.h"
#include "game/progress/save/SaveService.h"
#include "game/quests/core/QuestSystem.h"
#include "game/quests/givers/QuestContainerModule.h"

namespace fernwick {

using Self = QuestDoorLock;

void QuestDoorLock::Describe(Schema<QuestDoorLock>& schema) {
    schema.Required("questContainer", &Self::_questContainer)
        .Required("doorType", &Self::_doorType)
        .Required("doorId", &Self::_doorId)
        .Required("actorAgentType", &Self::_actorAgentType);
}

void QuestDoorLock::Inject(Container& services) { services.Fill(_questSystem, _saveService); }

void QuestDoorLock::OnEnable() {
    ListenWhileEnabled(_questSystem, &QuestSystem::OnQuestCompletedFor, &Self::OnQuestCompletedFor);
}

Routine QuestDoorLock::LockRoutine() {
    if (_saveService->IsDoorUnlocked(_doorId)) co_return;
    const auto found = Utilities::FindObjectsByTag(std::span(&_doorType, 1), false);
    _door = found.empty() ? nullptr : found.front()->GetComponent<Door>();
    if (!_door) {
        Log::Warning("{} finds no door tagged {} to lock", Owner().Path(), _doorType.type->Name());
        co_return;
    }
    _door->SetForceLocked(true);
    // The givers register in the first frame.
    co_await NextFrame();
    if (!_questContainer->HasAvailableQuests()) {
        Unlock();
    } else {
        _door->TryRemoveAgent(_actorAgentType);
    }
}

void QuestDoorLock::OnQuestCompletedFor(IQuestContainer& container) {
    if (&container == static_cast<IQuestContainer*>(&*_questContainer) && _door && _door->IsForceLocked() &&
        !_questContainer->HasAvailableQuests()) {
        Unlock();
    }
}

void QuestDoorLock::Unlock() {
    _saveService->MarkDoorUnlocked(_doorId);
    _door->SetForceLocked(false);
    _door->TryAddAgent(_actorAgentType);
    // The door lets in only those who come up to it from now on: a player who stands at it already would be kept in
    // until stepping back and coming again. So it swings open at once, and closes after whoever goes through next.
    _door->Open();
}

}  // namespace fernwick

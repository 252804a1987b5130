/*
 * Relights one particular bin whenever the giver launches a quest and finds the fire quest active.
 * The routine begun in Start collects the bins and subscribes only if the giver has quests left
 * and there are at least two bins, so the launch handler can rely on both.
 */
#include "game/quests/locks/QuestToiletFireReset.h"

#include "game/messes/fires/TrashFire.h"
#include "game/messes/fires/TrashFireLogic.h"
#include "game/quests/core/Quest.h"
#include "game/quests/core/QuestSystem.h"
#include "game/quests/givers/QuestContainerModule.h"

namespace fernwick {

using Self = QuestToiletFireReset;

void QuestToiletFireReset::Describe(Schema<QuestToiletFireReset>& schema) {
    schema.Required("questContainer", &Self::_questContainer).Required("fireQuest", &Self::_fireQuest);
}

void QuestToiletFireReset::Inject(Container& services) { services.Fill(_questSystem, _trashFireLogic); }

void QuestToiletFireReset::OnDestroy() {
    if (_trackQuest && _questSystem) _questSystem->OnQuestLaunchedFor.Remove(this, &Self::OnQuestLaunchedFor);
}

Routine QuestToiletFireReset::TrackRoutine() {
    co_await NextFrame();
    if (!_questContainer->HasAvailableQuests()) co_return;
    _trashFires = _trashFireLogic->TrashFires();
    // It lights the second bin, as the first may well be the one that the player is standing at.
    if (_trashFires.size() < 2) {
        Log::Warning("{} has no second trash fire to light again", Owner().Path());
        co_return;
    }
    // Set together with the subscription, so that OnDestroy removes the handler only if the
    // routine got this far.
    _trackQuest = true;
    _questSystem->OnQuestLaunchedFor.Add(this, &Self::OnQuestLaunchedFor);
}

void QuestToiletFireReset::OnQuestLaunchedFor(IQuestContainer& container) {
    if (&container != static_cast<const IQuestContainer*>(&*_questContainer)) return;
    const std::span<const Ref<Quest>> quests = _questContainer->Quests();
    if (std::ranges::find(quests, _fireQuest) == quests.end() || !_fireQuest->IsActive()) return;
    // Index 1 is within range, as one bin alone ends the routine before it subscribes; the
    // reference may still be empty.
    if (_trashFires[1]) _trashFires[1]->ResetState();
}

}  // namespace fernwick

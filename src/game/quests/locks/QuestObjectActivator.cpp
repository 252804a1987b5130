#include "game/quests/locks/QuestObjectActivator.h"

#include "game/quests/core/Quest.h"
#include "game/quests/core/QuestSystem.h"

namespace fernwick {

void QuestObjectActivator::Describe(Schema<QuestObjectActivator>& schema) {
    schema.Required("questName", &QuestObjectActivator::questName);
}

void QuestObjectActivator::Inject(Container& services) { services.Fill(_questSystem); }

// From waking, not enabling: it has to hear of its quest while its object is hidden.
void QuestObjectActivator::Awake() {
    _questSystem->OnQuestAboutToStart.Add(this, &QuestObjectActivator::OnQuestAboutToStart);
}

void QuestObjectActivator::OnDestroy() {
    if (_questSystem) _questSystem->OnQuestAboutToStart.Remove(this, &QuestObjectActivator::OnQuestAboutToStart);
}

void QuestObjectActivator::OnQuestAboutToStart(Quest& quest) { Owner().SetActive(quest.QuestId() == questName); }

}  // namespace fernwick

/*
 * Binds the quest system that the scene must name in the settings, so that other objects can have
 * it injected.
 */
#include "game/quests/core/QuestSystemInstaller.h"

#include "game/quests/core/QuestSystem.h"

namespace fernwick {

void QuestSystemInstaller::Describe(Schema<QuestSystemInstaller>& schema) {
    schema.Required("questSystem", &QuestSystemInstaller::_questSystem);
}

void QuestSystemInstaller::InstallBindings(Container& services) { services.Bind(_questSystem).AsEverything(); }

}  // namespace fernwick

#include "game/boss/installer/BossQuestContainerInstaller.h"

#include "game/quests/givers/QuestContainerModule.h"

namespace fernwick {

void BossQuestContainerInstaller::Describe(Schema<BossQuestContainerInstaller>& schema) {
    schema.Required("questContainer", &BossQuestContainerInstaller::_questContainer);
}

void BossQuestContainerInstaller::InstallBindings(Container& services) { services.Bind(_questContainer); }

}  // namespace fernwick

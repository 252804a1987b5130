#include "game/quests/givers/QuestContainerInstaller.h"

#include "game/actors/framework/Actor.h"
#include "game/quests/givers/QuestContainerModule.h"

namespace fernwick {

void QuestContainerInstaller::Describe(Schema<QuestContainerInstaller>& schema) {
    schema.Required("boss", &QuestContainerInstaller::_boss)
        .Required("questContainerModule", &QuestContainerInstaller::_questContainerModule);
}

void QuestContainerInstaller::InstallBindings(Container& services) { services.Bind(_boss); }

// The module starts once, whether the actor or this comes to it first.
void QuestContainerInstaller::Start() {
    _questContainerModule->SetActor(*_boss);
    _questContainerModule->InitializeModule();
}

}  // namespace fernwick

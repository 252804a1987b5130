#include "engine/scene/services/Installer.h"
#include "game/quests/givers/QuestContainerModule.h"

namespace fernwick {

/// Lets the boss's states reach his quests.
class BossQuestContainerInstaller final
    : public ComponentsInstaller<BossQuestContainerInstaller, Binds<"questContainer", QuestContainerModule>> {};

}  // namespace fernwick

#include "game/guests/stage/PlayerPerformanceReactionLogicInstaller.h"

#include "game/guests/stage/PlayerPerformanceReactionLogic.h"

namespace fernwick {

void PlayerPerformanceReactionLogicInstaller::Describe(Schema<PlayerPerformanceReactionLogicInstaller>& schema) {
    schema.Required("playerPerformanceReaction", &PlayerPerformanceReactionLogicInstaller::playerPerformanceReaction);
}

void PlayerPerformanceReactionLogicInstaller::InstallBindings(Container& services) {
    services.Bind(playerPerformanceReaction);
}

}  // namespace fernwick

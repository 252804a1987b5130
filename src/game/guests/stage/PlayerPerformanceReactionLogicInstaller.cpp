/*
 * Binds PlayerPerformanceReactionLogic under the key "playerPerformanceReaction"; the base
 * template gets both as arguments and the class adds nothing.
 */
#include "engine/scene/services/Installer.h"
#include "game/guests/stage/PlayerPerformanceReactionLogic.h"

namespace fernwick {

class PlayerPerformanceReactionLogicInstaller final
    : public ComponentsInstaller<PlayerPerformanceReactionLogicInstaller,
                                 Binds<"playerPerformanceReaction", PlayerPerformanceReactionLogic>> {};

}  // namespace fernwick

/*
 * Binds a GameSoundLogic under the name "gameSoundLogic" by way of the ComponentsInstaller
 * template.
 */
#include "engine/scene/services/Installer.h"
#include "game/club/music/GameSoundLogic.h"

namespace fernwick {

class GameSoundLogicInstaller final
    : public ComponentsInstaller<GameSoundLogicInstaller, Binds<"gameSoundLogic", GameSoundLogic>> {};

}  // namespace fernwick

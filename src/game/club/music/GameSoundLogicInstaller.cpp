#include "game/club/music/GameSoundLogicInstaller.h"

#include "game/club/music/GameSoundLogic.h"

namespace fernwick {

void GameSoundLogicInstaller::Describe(Schema<GameSoundLogicInstaller>& schema) {
    schema.Required("gameSoundLogic", &GameSoundLogicInstaller::_gameSoundLogic);
}

void GameSoundLogicInstaller::InstallBindings(Container& services) { services.Bind(_gameSoundLogic); }

}  // namespace fernwick

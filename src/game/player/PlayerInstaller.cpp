#include "game/player/PlayerInstaller.h"

#include "game/player/camera/CameraService.h"
#include "game/player/camera/CameraShakeService.h"
#include "game/player/camera/PlayerCamera.h"
#include "game/player/movement/PlayerMovement.h"
#include "game/player/movement/PlayerParticleService.h"
#include "game/player/pause/GamePauseService.h"

namespace fernwick {

void PlayerInstaller::Describe(Schema<PlayerInstaller>& schema) {
    schema.Required("playerCamera", &PlayerInstaller::_playerCamera)
        .Required("playerMovement", &PlayerInstaller::_playerMovement)
        .Required("particleService", &PlayerInstaller::_particleService);
}

void PlayerInstaller::InstallBindings(Container& services) {
    services.Bind(_playerCamera);
    services.Bind(_playerMovement);
    services.Bind(_particleService);

    services.BindNew<CameraService>();
    services.BindNew<CameraShakeService>();
    services.BindNew<GamePauseService>().OnRequest();
}

}  // namespace fernwick

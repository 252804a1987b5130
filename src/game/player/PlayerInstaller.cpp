/*
 * Registers the player's components, set in content, with the service container, so that other
 * code can resolve them by type. Describe names the references and InstallBindings binds those
 * same references, so a new part has to be added in both places. All but one are declared as
 * required and are bound without a check.
 */
#include "game/player/PlayerInstaller.h"

#include "game/grab/rig/HandsVisuals.h"
#include "game/player/camera/PlayerCamera.h"
#include "game/player/finder/ItemFinderService.h"
#include "game/player/hands/IActorDragTarget.h"
#include "game/player/hands/PlayerAnimatorService.h"
#include "game/player/movement/PlayerMovement.h"
#include "game/player/movement/PlayerParticleService.h"

namespace fernwick {

void PlayerInstaller::Describe(Schema<PlayerInstaller>& schema) {
    schema.Required("playerCamera", &PlayerInstaller::_playerCamera)
        .Required("playerMovement", &PlayerInstaller::_playerMovement)
        .Required("playerAnimator", &PlayerInstaller::_playerAnimator)
        .Required("handsVisuals", &PlayerInstaller::_handsVisuals)
        .Required("itemFinderService", &PlayerInstaller::_itemFinderService)
        .Required("particleService", &PlayerInstaller::_particleService)
        .Field("actorDragTarget", &PlayerInstaller::_actorDragTarget);
}

void PlayerInstaller::InstallBindings(Container& services) {
    services.Bind(_playerCamera);
    services.Bind(_playerMovement);
    services.Bind(_playerAnimator);
    services.Bind(_handsVisuals);
    services.Bind(_itemFinderService);
    services.Bind(_particleService);
    // This one is an optional field, so code that asks for it must cope with finding none bound.
    if (_actorDragTarget) services.Bind(_actorDragTarget);
}

}  // namespace fernwick

#pragma once

#include "engine/scene/services/Installer.h"
#include "game/core/Game.h"

namespace fernwick {

class HandsVisuals;
class IActorDragTarget;
class ItemFinderService;
class PlayerAnimatorService;
class PlayerCamera;
class PlayerMovement;
class PlayerParticleService;

/// Binds the parts of the player that services and items ask for.
class PlayerInstaller final : public Installer {
public:
    static void Describe(Schema<PlayerInstaller>& schema);

private:
    void InstallBindings(Container& services) override;

    Ref<PlayerCamera> _playerCamera;
    Ref<PlayerMovement> _playerMovement;
    Ref<PlayerAnimatorService> _playerAnimator;
    Ref<HandsVisuals> _handsVisuals;
    Ref<ItemFinderService> _itemFinderService;
    Ref<PlayerParticleService> _particleService;
    Ref<IActorDragTarget> _actorDragTarget;  ///< Where a carried guest hangs.
};

}  // namespace fernwick

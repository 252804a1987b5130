#pragma once

#include "engine/scene/services/Container.h"
#include "game/core/Game.h"
#include "game/player/melee/IHammerUseReceiver.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

namespace fernwick {

class Pickup;
class PlayerCamera;
class SocketBase;
class Socketable;

/// A length of the restroom's pipe. Fitted in its joint it stays put and cannot be taken; a hammer knocks it out
/// towards the player.
class ToiletTube : public Component, public IHammerUseReceiver {
public:
    static void Describe(Schema<ToiletTube>& schema);

    void OnHammerUsed() override;
    const Ref<Socketable>& GetSocketable() const { return _socketable; }

protected:
    void Inject(Container& services) override;
    void OnEnable() override;

private:
    void OnAttach(SocketBase& socket);
    void OnUnattach(SocketBase& socket);

    Ref<Pickup> _pickup;
    Ref<Socketable> _socketable;
    Ref<PlayerCamera> _playerCamera;
};

/// A length that was crushed: fitted, water seeps from its crack.
class ToiletTubeCrushed final : public ToiletTube {
public:
    static void Describe(Schema<ToiletTubeCrushed>& schema);

    void PlayFx();
    /// What has left the crack still falls.
    void StopFx();

private:
    Ref<ParticleSystem> _waterFallFx;
};

}  // namespace fernwick

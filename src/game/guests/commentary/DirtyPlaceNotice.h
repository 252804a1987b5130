#pragma once

#include "game/core/Game.h"
#include "game/core/update/UpdateHandle.h"

namespace fernwick {

class Actor;
class ActorKorral;
class DirtsLogic;
class DistanceCheckAgent;
class PersistentUpdateService;
class StateMachineModule;

/// Lets a guest complain about the place only while there is dirt near it and the player is about to hear it: it
/// keeps the chance of the guest's complaint, among its activities, at 1 while a stain lies within `radius` of its
/// feet and the player is in one of the areas where the guest may go, and at 0 otherwise.
class DirtyPlaceNotice final : public Component {
public:
    static void Describe(Schema<DirtyPlaceNotice>& schema);

private:
    void Inject(Container& services) override;
    void OnEnable() override;
    void OnDisable() override;
    void Tick(float dt);
    bool IsDirtNear() const;
    bool IsPlayerAbout();

    float _radius = 4;         ///< Metres along the floor from the guest's feet.
    float _checkInterval = 1;  ///< Seconds between two looks about.

    Ref<Actor> _actor;
    Ref<StateMachineModule> _stateMachine;
    Ref<DirtsLogic> _dirtsLogic;  ///< Optional; without it the place is always clean.
    Ref<PersistentUpdateService> _persistentUpdateService;
    Ref<ActorKorral> _korral;  ///< Optional; without it the guest may go anywhere.
    Ref<DistanceCheckAgent> _playerAgent;

    UpdateHandle _updateHandle{this};
    float _untilCheck = 0;
    bool _seesDirt = false;
};

}  // namespace fernwick

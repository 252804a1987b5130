#pragma once

#include "engine/scene/Layers.h"
#include "game/core/Game.h"
#include "game/core/update/UpdateHandle.h"
#include "game/spatial/activity/IActivationHandler.h"

namespace engine {
class Collider;
class ConfigurableJoint;
class RigidBody;
}  // namespace engine

namespace fernwick {

class AquariumZone;
class FightCreator;
class HandsGrabber;
class PersistentUpdateService;
class Shark;
class SharkBiteDetector;

/// The shark biting the player's hand: it takes a bite that its detector offers on a body of the hand, pulls the hand
/// into its jaws on a joint that stiffens over a moment, snaps them shut, hurts the player, and lets go after a while.
/// Pulled hard enough the hand tears free; a shot at the shark lets go at once.
class SharkHandBiteHandler final : public Component, public IActivationHandler {
public:
    static void Describe(Schema<SharkHandBiteHandler>& schema);

    bool HandleBoneDetected(RigidBody& body, Collider& collider);
    void ForceRelease();
    bool IsBiting() const { return _isBiting; }

    void OnActivateObject() override;
    void OnDeactivateObject() override;
    /// The tear-free check, with the time since it last ran.
    void Tick(float elapsed);

private:
    void Inject(Container& services) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    Routine BiteSequence(Ref<RigidBody> hand);
    void CloseJaws();
    void ReleaseBite();
    bool IsSharkTaken() const;
    void RegisterTick();
    void RemoveTick();

    Ref<Shark> _shark;
    Ref<SharkBiteDetector> _biteDetector;
    std::vector<Ref<AquariumZone>> _aquariumZones;
    LayerMask _handLayerMask;
    float _biteDamage = 10;
    float _holdDuration = 2;  ///< Seconds.
    float _targetSpring = 500;
    float _springRampDuration = 0.3f;
    float _breakForceThreshold = 300;
    float _biteSnapDistance = 0.15f;  ///< Metres.

    Ref<FightCreator> _fightCreator;
    Ref<HandsGrabber> _handsGrabber;
    Ref<PersistentUpdateService> _persistentUpdateService;
    bool _isBiting = false;
    bool _jawsClosed = false;
    float _biteForceCheckDelay = 0;
    Ref<ConfigurableJoint> _currentJoint;
    RoutineHandle _biteRoutine;
    Ref<RigidBody> _bittenHandRb;
    UpdateHandle _updateHandle{this};
    bool _isUpdateRegistered = false;
};

}  // namespace fernwick

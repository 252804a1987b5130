#pragma once

#include "engine/scene/Layers.h"
#include "game/core/Game.h"
#include "game/core/update/UpdateHandle.h"
#include "game/grab/hand/HandType.h"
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
class Pickup;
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
    bool IsSharkInWater() const;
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

/// Switches the shark between its ways of being when the player takes it and lets it go: held, swimming again in the
/// water, or flopping where it was dropped outside. The hand that holds it lets go before it drags a part of it into a
/// wall: only its joints tie the parts to the part in the hand, and they would pull them through. Nor does the part
/// in the hand itself go into one, as it would, held without meeting anything, when the player walks along a wall or
/// turns towards one close by: out of the water, the hand lets it go where it meets the wall.
class SharkGrabbedState final : public Component {
public:
    static void Describe(Schema<SharkGrabbedState>& schema);

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnGrabbed();
    void OnUngrabbed();
    void GiveWay();
    bool IsSharkInWater() const;
    void Inject(Container& services) override;
    /// Follows the part in the hand from where it was at the last look to where the hand has it now.
    void FollowTheHeldPart(float deltaTime);
    void OnSharkStirred();
    /// Where the part, with the jaw if it is the head, first meets a wall on its way between these two poses: the last
    /// pose short of it. Nothing when it meets none, or stood in one already.
    std::optional<Pose> WallOnTheWay(const Pickup& part, const Pose& from, const Pose& to) const;
    bool MeetsSceneryAt(const Pickup& part, const Pose& pose) const;

    std::vector<Ref<AquariumZone>> _aquariumZones;
    Ref<Shark> _shark;
    Ref<HandsGrabber> _handsGrabber;
    Ref<PersistentUpdateService> _persistentUpdateService;
    UpdateHandle _updateHandle{this};
    /// Its steps have left the frame's updates while the shark rests out of sight.
    bool _outOfTheFrame = false;
    /// The part whose way is followed, and where it was at the last look.
    Ref<Pickup> _followed;
    Pose _followedWasAt;
    /// Some of it has been out of the water since it was taken: its head tipped back in over the sill is still out.
    bool _outSinceTaken = false;
    /// The jaw's colliders, and where the jaw lies against the head as the shark is made.
    std::vector<Ref<Collider>> _jawColliders;
    Pose _jawOnHead;
};

/// Tells whether a hand holds the shark.
class SharkGrabForceBreaker final : public Component {
public:
    static void Describe(Schema<SharkGrabForceBreaker>& schema);

    bool IsSharkGrabbedByHand(HandType hand) const;

private:
    void Inject(Container& services) override;

    Ref<Shark> _shark;
    float _forceThreshold = 500;
    Ref<HandsGrabber> _handsGrabber;
};

}  // namespace fernwick

#pragma once

#include "game/actors/states/StateBase.h"
#include "game/core/enums/TypeKeys.h"

namespace fernwick {

class Actor;
class ActorCarryService;
class AttentionModule;
class BodyReferencesModule;
class CheckRespawnAccessabilityModule;
class EmotionsModule;
class IActorEvents;
class LocomotionAnimatorModule;
class PickupHoldModule;
class RagdollModule;
class SkinShapeModule;
class VoicelineModule;

/// A guest knocked out: it lets go of all it holds, its body goes limp on the floor, its moving body stops and lets
/// the limbs go where they fall, and it looks at nothing. After a few seconds on the floor with nobody holding it, it
/// gets up.
class ActorKnockoutState final : public StateBase {
public:
    static void Describe(Schema<ActorKnockoutState>& schema);

    /// At the end of the start, once the body is limp, and at the end of the end.
    Event<> OnStateStarted;
    Event<> OnStateEnded;

    ActorStates StateID() const override { return ActorStates::Knockout; }
    bool IsHighPriority() const override { return true; }
    /// Whether the guest, once up, wanders until unseen and then appears back at its post rather than walking there.
    bool AllwaysReturnToIdle() const { return _allwaysReturnToIdle; }
    /// Whether a body in the aquarium stays down for good.
    bool IsConstantKnockoutInAquariumZone() const { return constantKnockoutInAquariumZone; }

    /// Adds the knocked-out layers to every bone's body, or takes them away.
    void ToggleRagdollIncludeLayers(bool isEnabled) const;
    void BringLimbsOutOfTheScenery() const;
    bool IsBodyInReturnToIdleZone() const;
    bool IsBodyInAquariumZone() const;

private:
    void Inject(Container& services) override;
    void OnStartState() override;
    void OnUpdateState(float deltaTime) override;
    void OnEndState() override;
    void OnDestroy() override;
    void SetLocomotionActive(bool active);
    /// Out cold, it heeds nothing, and its shape leaves alone the bones that the ragdoll moves.
    void SetAwake(bool awake);
    bool IsBodyHeld() const;
    bool IsInArea(std::span<const AreaZoneType> zones) const;
    /// Puts it back at its post, unseen, with its count of knockouts started again; false if it has no way home.
    bool SendHome();
    void OnCarryStarted();
    void OnCarryEnded();

    std::string _boneHitSourceTag = "HitSource";  ///< Worn by the bones while down, so that they hurt whom they hit.
    float _checkTime = 5;                         ///< Seconds on the floor before getting up; negative stays down.
    LayerMask _ragdollIncludeLayers;
    bool _allwaysReturnToIdle = false;  ///< Back to the post unseen, by wandering first, instead of walking there.
    bool constantKnockoutInAquariumZone = true;        ///< A body in the aquarium stays down for good.
    std::vector<AreaZoneType> _returnToIdleZoneTypes;  ///< From these it is always sent home, when unseen.
    AreaZoneType _aquariumZoneType;
    float _longKnockoutDuration = 60;        ///< Seconds down after which it is sent home, when unseen.
    bool checkDotWithStartPosition = false;  ///< Unseen also needs its post to lie behind the player.
    int countOfKnockoutsToReset = 3;         ///< From this many knockouts on it is sent home, when unseen.

    Ref<Actor> _actor;
    Ref<BodyReferencesModule> _bodyReferences;
    Ref<RagdollModule> _ragdollModule;
    Ref<LocomotionAnimatorModule> _locomotion;
    Ref<ActorCarryService> _carryService;
    Ref<CheckRespawnAccessabilityModule> _respawnAccessability;
    Ref<IActorEvents> _actorEvents;
    Ref<VoicelineModule> _voicelineModule;
    Ref<EmotionsModule> _emotionsModule;
    Ref<AttentionModule> _attentionModule;
    Ref<PickupHoldModule> _pickupHoldModule;
    Ref<SkinShapeModule> _skinShapeModule;

    float _checkTimer = 0;
    bool _isSetUp = false;
    bool _knockoutTold = false;
    bool _isCarried = false;
    bool _wasBodyKinematic = true;
};

}  // namespace fernwick

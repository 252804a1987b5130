#pragma once

#include "game/core/enums/TypeKeys.h"
#include "game/guests/idle/IdleStateBase.h"

namespace fernwick {

class ActorWorldPoints;
class AnimatorEventListener;
class AnimatorModule;
class DartsLogic;
class Drotic;
class HeadIKModule;
class LocomotionAnimatorModule;
class PickupHoldModule;
class PickupPoolingItem;
class VoicelineModule;

/// A guest's go at the dart board: it walks to a throwing spot, takes a dart, aims and throws it near the bull with a
/// rising throw, waits for the board's verdict and cheers or regrets it.
class ActorDartsShotState final : public IdleStateBase {
public:
    static void Describe(Schema<ActorDartsShotState>& schema);

    ActorStates StateID() const override { return ActorStates::DartsShot; }
    bool UseStepByStep() const override { return true; }
    /// Not while the board is the player's game; with no board in the club, any time.
    bool CanEnter() const override;

private:
    void Inject(Container& services) override;
    void OnStartState() override;
    Routine StepByStep() override;
    void OnEndState() override;

    float Play(int state, bool canReplaySelf) const;
    /// The clip's moment of release.
    void OnThrowDartsDrotic();
    /// The first verdict after the throw counts, whoever threw that dart.
    void OnResultShowed(bool scored);
    void EndResultSubscription();

    Ref<SceneObject> _droticPoint;  ///< Where the right hand holds the dart.
    PickupTypes droticType;
    float forwardForce = 3;  ///< The throw's impulse.
    float upForce = 3;       ///< Metres over the board that the throw is aimed at, so that it rises and drops in.

    Ref<PickupHoldModule> _pickupHoldModule;
    Ref<LocomotionAnimatorModule> _locomotion;
    Ref<AnimatorModule> _animatorModule;
    Ref<HeadIKModule> _headIKModule;
    Ref<AnimatorEventListener> _animatorEventListener;
    Ref<ActorWorldPoints> _worldPoints;
    Ref<VoicelineModule> _voicelineModule;
    Ref<DartsLogic> _dartsLogic;

    Ref<Drotic> drotic;
    Ref<PickupPoolingItem> _poolItem;
    bool happyShotResult = false;
    bool isSubscribedForDartsResult = false;
};

}  // namespace fernwick

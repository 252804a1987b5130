#pragma once

#include "game/core/enums/TypeKeys.h"
#include "game/guests/idle/IdleStateBase.h"

namespace fernwick {

class ActorWorldPoints;
class AnimatorEventListener;
class AnimatorModule;
class BowlingBall;
class BowlingLogic;
class HeadIKModule;
class LocomotionAnimatorModule;
class Pickup;
class PickupHoldModule;
class PickupPoolingItem;
class VoicelineModule;

/// A guest's visit to the bowling lane: from behind the foul line it rolls up to `shotsCount` balls at the standing
/// pins, cheering or regretting each by the lane's verdict, and has the rack set up again when it leaves pins up.
class ActorBowlingShotState final : public IdleStateBase {
public:
    static void Describe(Schema<ActorBowlingShotState>& schema);

    ActorStates StateID() const override { return ActorStates::BowlingShot; }
    bool UseStepByStep() const override { return true; }
    /// Not while the lane is the player's game; with no lane in the club, any time.
    bool CanEnter() const override;

private:
    void Inject(Container& services) override;
    void OnStartState() override;
    Routine StepByStep() override;
    void OnEndState() override;

    float Play(int state, bool canReplaySelf) const;
    /// The clip's moment of release.
    void OnThrowBall();
    void OnResultShowed(bool hit, int standing);
    void EndResultSubscription();
    /// The ball leaves the hand through the guest's own legs.
    Routine DeactivateBallPhysic(float duration);
    void EndPassThrough();

    Ref<SceneObject> _droticPoint;  ///< Where the right hand holds the ball.
    PickupTypes droticType;
    float forwardForce = 3;  ///< The roll's impulse towards a pin.
    float upForce = 3;       ///< Its impulse upwards.
    int shotsCount = 2;      ///< Balls a visit.

    Ref<PickupHoldModule> _pickupHoldModule;
    Ref<LocomotionAnimatorModule> _locomotion;
    Ref<AnimatorModule> _animatorModule;
    Ref<HeadIKModule> _headIKModule;
    Ref<AnimatorEventListener> _animatorEventListener;
    Ref<ActorWorldPoints> _worldPoints;
    Ref<VoicelineModule> _voicelineModule;
    Ref<BowlingLogic> _bowlingLogic;

    Ref<BowlingBall> bowlingBall;
    bool happyShotResult = false;
    int skittlesLeft = 10;
    bool isSubscribedForBowlingResult = false;
    RoutineHandle _deactivateBallCor;
    Ref<Pickup> _passingThrough;  ///< The rolled ball while it passes through the bowler.
};

}  // namespace fernwick

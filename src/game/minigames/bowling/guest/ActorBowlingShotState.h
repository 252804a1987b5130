#pragma once

#include "game/minigames/guest/GuestShotStateBase.h"

namespace fernwick {

class BowlingBall;
class BowlingLogic;
class Pickup;

/// A guest's visit to the bowling lane: from behind the foul line it rolls up to `shotsCount` balls at the standing
/// pins, cheering or regretting each by the lane's verdict, and has the rack set up again when it leaves pins up. The
/// ball is rolled with `forwardForce` towards a pin and `upForce` upwards.
class ActorBowlingShotState final : public GuestShotStateBase {
public:
    static void Describe(Schema<ActorBowlingShotState>& schema);

    ActorStates StateID() const override { return ActorStates::BowlingShot; }
    /// Not while the lane is the player's game; with no lane in the club, any time.
    bool CanEnter() const override;

private:
    void Inject(Container& services) override;
    void OnStartState() override;
    Routine StepByStep() override;
    void OnEndState() override;

    /// The clip's moment of release.
    void OnThrowBall();
    void OnResultShowed(bool hit, int standing);
    void EndResultSubscription();
    /// The ball leaves the hand through the guest's own legs.
    Routine DeactivateBallPhysic(float duration);
    void EndPassThrough();

    int shotsCount = 2;  ///< Balls a visit.

    Ref<BowlingLogic> _bowlingLogic;

    Ref<BowlingBall> bowlingBall;
    int skittlesLeft = 10;
    bool isSubscribedForBowlingResult = false;
    RoutineHandle _deactivateBallCor;
    Ref<Pickup> _passingThrough;  ///< The rolled ball while it passes through the bowler.
};

}  // namespace fernwick

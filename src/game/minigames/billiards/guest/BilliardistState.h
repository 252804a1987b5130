#pragma once

#include "game/core/enums/TypeKeys.h"
#include "game/guests/idle/IdleStateBase.h"

namespace fernwick {

class ActorWorldPoints;
class AnimatorEventListener;
class AnimatorModule;
class BilliardLogic;
class BodyReferencesModule;
class CueActorPoint;
class HeadIKModule;
class LocomotionAnimatorModule;
class MainBilliardBall;
class PickupHoldModule;
class PickupPoolingItem;
class VoicelineModule;

/// What the house billiard player's states share: a cue from the pickup pool in his hand while one runs, the table,
/// and his shot, which pushes the cue ball at the object ball that lies best along his line to it.
class BilliardistState : public IdleStateBase {
public:
    static void Describe(Schema<BilliardistState>& schema);

    bool UseStepByStep() const final { return true; }
    /// Nobody plays at a table that its game holds.
    bool CanEnter() const override;

protected:
    void Inject(Container& services) override;
    void OnInitializeState() override;

    void HoldCue();
    void HideCue();
    Ref<fernwick::CueActorPoint> CuePoint() const;
    /// Cross-fades to the clip and gives the seconds it plays for after the fade.
    float Play(int state);
    bool IsCueBallPlayable() const;
    /// Walks to the free shooting spot nearest to the cue ball; empty when none is free, after a frame, or when he is
    /// hemmed in on the way for good and gives the walk up.
    Routine WalkToShootingSpot(Ref<SceneObject>& spot);
    /// Pushes the cue ball, when it may be played, at the best-aligned object ball.
    void OnHitBillardBall();
    /// Just before the push.
    virtual void OnShot() {}

    Ref<SceneObject> _cuePoint;  ///< Where his hand holds the cue.
    PickupTypes _cueType;
    float _hitForce = 3;  ///< Newtons of the one step's push that his stroke gives the cue ball.

    Ref<PickupHoldModule> _pickupHoldModule;
    Ref<LocomotionAnimatorModule> _locomotion;
    Ref<AnimatorModule> _animatorModule;
    Ref<HeadIKModule> _headIKModule;
    Ref<BodyReferencesModule> _bodyReferences;
    Ref<ActorWorldPoints> _worldPoints;
    Ref<BilliardLogic> _billiardLogic;
    Ref<VoicelineModule> _voicelineModule;
    Ref<AnimatorEventListener> _animatorEventListener;
    Ref<MainBilliardBall> _mainBall;
    Ref<PickupPoolingItem> _pickupPoolingItem;
};

}  // namespace fernwick

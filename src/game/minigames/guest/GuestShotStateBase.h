#pragma once

#include "game/core/enums/TypeKeys.h"
#include "game/guests/idle/IdleStateBase.h"

namespace fernwick {

class ActorWorldPoints;
class AnimatorEventListener;
class AnimatorModule;
class HeadIKModule;
class LocomotionAnimatorModule;
class PickupHoldModule;
class VoicelineModule;

/// What a guest's go at one of the club's games shares, whatever it throws or rolls: the piece it takes in the right
/// hand and the push it gives it, the body's modules, and the cheer or regret once the game has called the shot.
class GuestShotStateBase : public IdleStateBase {
public:
    static void Describe(Schema<GuestShotStateBase>& schema);

    bool UseStepByStep() const override { return true; }

protected:
    void Inject(Container& services) override;
    /// The head looks straight ahead, and no shot has been called yet.
    void OnStartState() override;
    /// Whatever is still in the hand goes back to its pool and the spot is free again.
    void OnEndState() override;

    /// Cross-fades to the animator's state and says how long it lasts.
    float Play(int state, bool canReplaySelf) const;
    /// Cheers or regrets the last shot, clip and voice, and says how long the clip lasts.
    float React() const;

    Ref<SceneObject> _droticPoint;  ///< Where the right hand holds the piece.
    PickupTypes droticType;
    float forwardForce = 3;
    float upForce = 3;

    Ref<PickupHoldModule> _pickupHoldModule;
    Ref<LocomotionAnimatorModule> _locomotion;
    Ref<AnimatorModule> _animatorModule;
    Ref<HeadIKModule> _headIKModule;
    Ref<AnimatorEventListener> _animatorEventListener;
    Ref<ActorWorldPoints> _worldPoints;
    Ref<VoicelineModule> _voicelineModule;

    bool happyShotResult = false;
};

}  // namespace fernwick

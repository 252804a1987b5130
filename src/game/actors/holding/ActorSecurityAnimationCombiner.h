#pragma once

#include "game/actors/animation/ActorAnimationCombiner.h"
#include "game/core/enums/TypeKeys.h"

namespace fernwick {

class Pickup;
class PickupHoldModule;

/// A guard takes a pipe into the hand and, on the way, taps it now and then.
class ActorSecurityAnimationCombiner final : public ActorAnimationCombiner {
public:
    static void Describe(Schema<ActorSecurityAnimationCombiner>& schema);

    void OnStartWalk() override;
    void OnEndWalk() override;
    /// Tries every second until the pipe is in the hand.
    Routine EnsurePipeHeld();

private:
    void OnInitialized() override;
    Routine TappingAnimation();

    Ref<SceneObject> pipePoint;  ///< Where the hand holds the pipe.
    PickupTypes pipeType;

    Ref<PickupHoldModule> _pickupHoldModule;
    Ref<Pickup> _pipePickup;
};

}  // namespace fernwick

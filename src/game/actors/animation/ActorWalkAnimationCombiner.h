#pragma once

#include "game/actors/animation/ActorAnimationCombiner.h"

namespace fernwick {

/// An ordinary guest on its way stretches, looks about or scratches, now and then; one time in four it does nothing.
class ActorWalkAnimationCombiner final : public ActorAnimationCombiner {
public:
    static void Describe(Schema<ActorWalkAnimationCombiner>& schema);

    void OnStartWalk() override;
    void OnEndWalk() override;

private:
    Routine TappingAnimation();
};

}  // namespace fernwick

#pragma once

#include "game/core/Game.h"

namespace fernwick {

class AnimatorModule;

/// A pack of idle and action animations that a watching guest plays in turn, as the step of its state. Content
/// writes one in place, with the "type" of pack and its settings.
class ActorStateAnimationBase : public Object {
public:
    /// Whether a state of the pack is named at all: "NONE" leaves it out.
    static bool UseState(std::string_view stateName) { return !stateName.empty() && stateName != "NONE"; }

    /// Packs with a choice of states pick one here.
    virtual void SetRandomState() {}
    /// Idles for a time within the range between actions, and plays a number of actions within its range.
    virtual Routine StepByStep(Ref<AnimatorModule> animatorModule, Vec2 idleDurationRange, Vec2 actionsPerPack,
                               float crossfade) = 0;
};

/// A pack that is one named state.
class ActorStateAnimation : public ActorStateAnimationBase {
public:
    virtual std::string_view State() const = 0;

    /// Ends at once; packs that play their state say how.
    Routine StepByStep(Ref<AnimatorModule> animatorModule, Vec2 idleDurationRange, Vec2 actionsPerPack,
                       float crossfade) override;
};

}  // namespace fernwick

#pragma once

#include "game/actors/animation/ActorStateAnimationBase.h"

namespace fernwick {

/// An animation pack that names one state of the guest's animator, and plays it a few times with a pause before
/// each: a guest that watches something applauds it, say.
class ActorKorralStateAnimation final : public ActorStateAnimation {
public:
    static void Describe(Schema<ActorKorralStateAnimation>& schema);

    std::string_view State() const override { return _state; }
    /// Stands for a time drawn from `idleDurationRange`, plays the state, and so on as many times as drawn from
    /// `actionsPerPack`, upper end left out; with no state named it ends at once.
    Routine StepByStep(Ref<AnimatorModule> animatorModule, Vec2 idleDurationRange, Vec2 actionsPerPack,
                       float crossfade) override;

private:
    std::string _state;  ///< A state of the guest's animator; empty or "NONE" for none.
};

}  // namespace fernwick

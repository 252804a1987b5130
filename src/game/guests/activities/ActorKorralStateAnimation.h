#pragma once

#include "game/actors/animation/ActorStateAnimationBase.h"

namespace fernwick {

/// An animation pack that names one state of the guest's animator and nothing more.
class ActorKorralStateAnimation final : public ActorStateAnimation {
public:
    static void Describe(Schema<ActorKorralStateAnimation>& schema);

    std::string_view State() const override { return _state; }

private:
    std::string _state;  ///< A state of the guest's animator; empty or "NONE" for none.
};

}  // namespace fernwick

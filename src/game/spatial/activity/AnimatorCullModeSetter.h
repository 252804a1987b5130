#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// Lets its object's animator rest while out of view, once it has had a second to take up its first pose.
class AnimatorCullModeSetter final : public Component {
public:
    static void Describe(Schema<AnimatorCullModeSetter>& schema);

private:
    void Start() override { StartRoutine(SetModeRoutine()); }
    Routine SetModeRoutine();
};

}  // namespace fernwick

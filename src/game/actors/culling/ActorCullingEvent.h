#pragma once

namespace fernwick {

/// What changed in an actor's activity. `wasVisible` is what the camera saw before, not the previous activity.
struct ActorCullingEvent {
    bool isVisible = false;
    bool wasVisible = false;
    bool hasBecomeVisible = false;
    bool hasBecomeInvisible = false;
};

}  // namespace fernwick

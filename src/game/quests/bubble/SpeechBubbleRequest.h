#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// A text for the speech bubble, and where it hangs while it plays.
struct SpeechBubbleRequest {
    Ref<SceneObject> Anchor;           ///< The bubble follows it.
    Vec3 LocalOffset;                  ///< In the anchor's space.
    std::string Text;                  ///< "<br>" parts what shows one after another.
    float SegmentHold = 0.75f;         ///< Seconds that each part stays once it is typed.
    std::function<void()> OnComplete;  ///< Once: at the end, or when a later request cuts it short.
    std::function<void()> OnHidden;    ///< Only at an end that nothing cut short.
};

}  // namespace fernwick

#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Tweens.h"
#include "game/core/Game.h"

namespace engine {
class CanvasGroup;
class Graphic;
class RectTransform;
class Text;
}  // namespace engine

namespace fernwick::Utilities {

using LetterCallback = std::function<void(char32_t letter, int index)>;

/// Sets the text and reveals it letter by letter, reporting each once. Throws without a target.
Tween DOTypeWriter(Text* target, std::string_view text, float duration, bool ignoreWhitespace = true,
                   LetterCallback onLetter = {}, bool updateWhilePaused = false, Ease ease = Ease::Linear);

/// These two start from the value at the time of the call, even if they are delayed.
Tween DOMoveUI(RectTransform& transform, Vec2 target, float duration);
Tween DOGroupFade(CanvasGroup& group, float alpha, float duration);
Tween DOColorLerpUI(Graphic& target, Color endValue, float duration);
Tween DOFadeAlphaUI(Graphic& target, float endValue, float duration);

/// Shrinks a little and springs back, for ever.
Sequence DOLoopedPulse(SceneObject& target, float duration);
/// Rocks about Z by up to `angle`, and settles.
Sequence DOZTrembleRotate(SceneObject& target, float durationForOneDirection, float angle, int rotateCount);
/// Hops to a world point with its back to it. With `snapping` it stays on whole coordinates.
Tween DOJumpLookAt(SceneObject& target, Vec3 endValue, float jumpPower, int numJumps, float duration,
                   bool snapping = false);

}  // namespace fernwick::Utilities

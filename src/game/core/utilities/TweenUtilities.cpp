/*
 * Builds tweens and sequences for text, UI and scene objects and returns them to the caller.
 * Simple values go through the engine's ready tweens, while the typewriter and the hop work out
 * their whole state from the progress `t` in a lambda. The lambdas hold their target by pointer or
 * reference and do not own it.
 */
#include "game/core/utilities/TweenUtilities.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/layout/RectTransform.h"

namespace fernwick::Utilities {
namespace {

// Besides the ASCII ones this knows the no-break, thin and ideographic spaces.
bool IsWhitespace(char32_t letter) {
    return std::u32string_view(U" \t\n\v\f\r\u00A0\u2009\u3000").find(letter) != std::u32string_view::npos;
}

}  // namespace

Tween DOTypeWriter(Text* target, std::string_view text, float duration, bool ignoreWhitespace, LetterCallback onLetter,
                   bool updateWhilePaused, Ease ease) {
    if (!target) throw std::invalid_argument("target");
    target->SetText(text);
    target->SetVisibleCharacters(0);

    // Parsed up front and copied into the lambda, as `text` is only a view and may be gone before
    // the tween ends.
    std::vector<RichCharacter> letters;
    ParseRichText(text, letters);
    auto reveal = [=, reported = 0](float t) mutable {
        // Counts parsed letters, not bytes of the text: with 10 letters, t = 0.34 shows 3.
        const int visible = RoundToInt(Clamp01(t) * letters.size());
        target->SetVisibleCharacters(visible);
        // `reported` is the number of letters shown by the last call, so a long frame that goes
        // from 3 to 6 still reports 3, 4 and 5. Whitespace that is not reported keeps its index
        // and its share of the time.
        for (int i = std::exchange(reported, visible); i < visible && onLetter; ++i) {
            if (!ignoreWhitespace || !IsWhitespace(letters[i].code)) onLetter(letters[i].code, i);
        }
    };
    return Tweens::Custom(target, duration, std::move(reveal)).SetEase(ease).SetRealTime(updateWhilePaused);
}

Tween DOMoveUI(RectTransform& transform, Vec2 target, float duration) {
    return Tweens::Custom(&transform, duration, [&transform, start = transform.AnchoredPosition(), target](float t) {
        transform.SetAnchoredPosition(Lerp(start, target, t));
    });
}

Tween DOGroupFade(CanvasGroup& group, float alpha, float duration) {
    return Tweens::Value(&group, group.Alpha(), alpha, duration, [&group](float value) { group.SetAlpha(value); });
}

Tween DOColorLerpUI(Graphic& target, Color endValue, float duration) {
    return Tweens::To(target, &Graphic::GetColor, &Graphic::SetColor, endValue, duration);
}

Tween DOFadeAlphaUI(Graphic& target, float endValue, float duration) {
    return Tweens::To(target, &Graphic::Alpha, &Graphic::SetAlpha, endValue, duration);
}

Sequence DOLoopedPulse(SceneObject& target, float duration) {
    // A cycle is the shrink, a spring back of a fixed 1.5 and a rest: with a duration of 2 that is
    // 0.33 + 1.5 + 0.33 = 2.16. The scales are absolute, so the target comes back to 1 whatever
    // its size was before.
    const float beat = 0.165f * duration;
    const Sequence pulse = Tweens::NewSequence(&target)
                               .Append(Tweens::Scale(target, 0.925f, beat).SetEase(Ease::Linear))
                               .Append(Tweens::Scale(target, 1.0f, 1.5f).SetEase(Ease::OutElastic))
                               .AppendInterval(beat);
    pulse.SetLoops(Tween::Forever);
    return pulse;
}

Sequence DOZTrembleRotate(SceneObject& target, float durationForOneDirection, float angle, int rotateCount) {
    const Vec3 start = target.LocalEulerAngles();
    // With 2 swings, a duration of 1 and an angle of 10, it goes to -10 in 0.25, to 10 and again
    // to -10 in 0.5 each, and to rest in 0.4. `Max` keeps a count of zero from dividing by zero.
    const float step = durationForOneDirection / Max(rotateCount, 1);
    const Sequence tremble = Tweens::NewSequence(&target);
    const auto swingTo = [&](float roll, float duration) {
        tremble.Append(Tweens::LocalRotate(target, Euler(start + Vec3(0, 0, roll)), duration).SetEase(Ease::InOutSine));
    };
    swingTo(-angle, step * 0.5f);
    for (int swing = 0; swing < rotateCount; ++swing) swingTo(swing % 2 == 0 ? angle : -angle, step);
    swingTo(0, step * 0.8f);
    return tremble;
}

Tween DOJumpLookAt(SceneObject& target, Vec3 endValue, float jumpPower, int numJumps, float duration, bool snapping) {
    // Shared by both lambdas: the last one fills in the start that the hop reads, so it has to run
    // first.
    const auto start = std::make_shared<Vec3>();
    const auto hop = [=, &target](float t) {
        // The ping-pong rises to 1 and falls back once per jump: with 2 jumps the arc peaks at t =
        // 0.25 and 0.75 and is down again at 0.5 and 1.
        const float arc = jumpPower * Eased(Ease::OutQuad, PingPong(t * 2 * Max(numJumps, 1), 1));
        const float height = Lerp(start->y, endValue.y, Eased(Ease::OutQuad, t)) + arc;
        const Vec3 position = WithY(Lerp(*start, endValue, t), height);
        // Taken before the move below, so it looks from where the last step left the target. A
        // zero vector gives no direction, and the old rotation is kept.
        const Vec3 away = target.Position() - WithY(endValue, start->y + arc);
        if (!IsZero(away)) target.SetRotation(LookRotation(away));
        target.SetPosition(snapping ? glm::round(position) : position);
    };
    return Tweens::Custom(&target, duration, hop, [start, &target] { *start = target.Position(); });
}

}  // namespace fernwick::Utilities

#include "engine/scene/tweens/TweenPlayer.h"

#include "engine/scene/FrameLoop.h"
#include "engine/scene/Time.h"

namespace engine {

// Ahead of the routines, so that one which awaits a tween goes on in the frame in which that ends.
TweenPlayer::TweenPlayer() { FrameLoop::Insert(Phase::Routines, "Tweens", this, &TweenPlayer::Advance, -1); }

TweenState& TweenPlayer::Create(const Object* target, float duration) {
    TweenState& tween = *_tweens.emplace_back(std::make_unique<TweenState>(target, duration));
    tween.createdInFrame = Time::FrameCount();
    return tween;
}

int TweenPlayer::EndAll(const Object* target, void (TweenState::*end)()) {
    int ended = 0;
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) {
        TweenState& tween = *_tweens[i];
        if (!tween.IsActive() || tween.IsInSequence() || (target && !tween.HasTarget(*target))) continue;
        (tween.*end)();
        ++ended;
    }
    return ended;
}

bool TweenPlayer::IsTweening(const Object& target) const {
    return std::ranges::any_of(_tweens,
                               [&](const auto& tween) { return tween->IsActive() && tween->HasTarget(target); });
}

void TweenPlayer::Advance() {
    for (size_t i = 0; i < _tweens.size(); ++i) {
        TweenState& tween = *_tweens[i];
        if (!tween.IsActive()) {
            tween.Kill();
        } else if (!tween.paused && !tween.IsInSequence() && tween.createdInFrame != Time::FrameCount()) {
            tween.Advance(tween.realTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
        }
    }
    std::erase_if(_tweens, [](const auto& tween) { return tween->IsKilled(); });
}

}  // namespace engine

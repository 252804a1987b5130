#include "engine/scene/tweens/TweenPlayer.h"

#include "engine/scene/FrameLoop.h"
#include "engine/scene/Time.h"

namespace engine {

// Ahead of the routines, so that one which awaits a tween goes on in the frame in which that ends.
TweenPlayer::TweenPlayer() {
    constexpr size_t Room = 256;  // more than the club has going at once
    _tweens.reserve(Room);
    _spare.reserve(Room);
    FrameLoop::Insert(Phase::Routines, "Tweens", this, &TweenPlayer::Advance, -1);
}

TweenState& TweenPlayer::Create(const Object* target, float duration) {
    if (_spare.empty()) {
        _tweens.push_back(std::make_unique<TweenState>(target, duration));
        _tweens.back()->ReserveParts();
    } else {
        _tweens.push_back(std::move(_spare.back()));
        _spare.pop_back();
        _tweens.back()->Reuse(target, duration);
    }
    TweenState& tween = *_tweens.back();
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
    // Those that go on keep their order. What the ended ones' callbacks hold is let go of now, as though they were
    // freed, and that may make new tweens.
    const size_t firstEnded = _spare.size();
    size_t kept = 0;
    for (std::unique_ptr<TweenState>& tween : _tweens) {
        if (tween->IsKilled()) {
            _spare.push_back(std::move(tween));
        } else {
            std::swap(_tweens[kept++], tween);
        }
    }
    _tweens.resize(kept);
    for (size_t i = firstEnded; i < _spare.size(); ++i) _spare[i]->Release();
}

}  // namespace engine

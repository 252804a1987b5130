#pragma once

#include <memory>
#include <vector>

#include "engine/scene/System.h"
#include "engine/scene/tweens/TweenState.h"

namespace engine {

/// Owns the tweens and advances them once a frame, oldest first, from the frame after they were made. Those that have
/// ended are kept and made again, so that tweens cost no allocation once as many have lived at once before.
class TweenPlayer final : public System {
public:
    TweenPlayer();

    TweenState& Create(const Object* target, float duration);
    /// Applies `end` to the tweens of one target, or to all when that is null, and counts them.
    int EndAll(const Object* target, void (TweenState::*end)());
    bool IsTweening(const Object& target) const;

private:
    void Advance();

    std::vector<std::unique_ptr<TweenState>> _tweens;
    std::vector<std::unique_ptr<TweenState>> _spare;
};

}  // namespace engine

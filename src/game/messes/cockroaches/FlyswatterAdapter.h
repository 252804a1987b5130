#pragma once

#include "game/player/adapters/SwingAdapter.h"

namespace fernwick {

class FlyswatterHitter;

/// Swings the flyswatter: the blow is its face's, and lands with a splat.
class FlyswatterAdapter final : public SwingAdapter {
public:
    static void Describe(Schema<FlyswatterAdapter>& schema);

    void StartAttack() override;

private:
    Ref<FlyswatterHitter> _hitter;
};

}  // namespace fernwick

#pragma once

#include "game/core/Game.h"
#include "game/spatial/activity/IActivationHandler.h"

namespace engine {
class Collider;
}

namespace fernwick {

class CakeCandle;

/// A big candle that stands by itself, or in a candlestick. Its flame sleeps and wakes with it, lit or not.
class CandleBig final : public Component, public IActivationHandler {
public:
    static void Describe(Schema<CandleBig>& schema);

    std::span<const Ref<Collider>> MyColliders() const { return _myColliders; }
    Ref<CakeCandle> Candle() const { return _cakeCandle; }
    void OnActivateObject() override;
    void OnDeactivateObject() override;

private:
    void Awake() override;

    Ref<CakeCandle> _cakeCandle;
    std::vector<Ref<Collider>> _myColliders;
};

}  // namespace fernwick

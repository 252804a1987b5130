#pragma once

#include "game/core/Game.h"
#include "game/spatial/activity/IActivationHandler.h"

namespace engine {
class Collider;
}

namespace fernwick {

class CakeCandle;
class ObjectActivityController;

/// A big candle that stands by itself, or in a candlestick. Its flame sleeps and wakes with it, lit or not.
class CandleBig final : public Component, public IActivationHandler {
public:
    static void Describe(Schema<CandleBig>& schema);

    std::span<const Ref<Collider>> MyColliders() const { return _myColliders; }
    Ref<CakeCandle> Candle() const { return _cakeCandle; }
    /// What puts its body to sleep and wakes it as the player comes and goes, if it has one.
    const Ref<fernwick::ObjectActivityController>& ObjectActivityController() const { return _activityController; }
    void OnActivateObject() override;
    void OnDeactivateObject() override;

private:
    void Awake() override;

    Ref<CakeCandle> _cakeCandle;
    Ref<fernwick::ObjectActivityController> _activityController;
    std::vector<Ref<Collider>> _myColliders;
};

}  // namespace fernwick

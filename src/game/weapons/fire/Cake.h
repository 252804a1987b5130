#pragma once

#include "game/core/Game.h"
#include "game/spatial/activity/IActivationHandler.h"

namespace fernwick {

class Breakable;
class CakeCandle;
class ObjectPooler;
class ParticlesPool;

/// A cake with a candle on it. Any flame lights the candle, which sleeps and wakes with the cake; dropped or hit, the
/// cake falls apart in a puff of crumbs and cream.
class Cake final : public Component, public IActivationHandler {
public:
    static void Describe(Schema<Cake>& schema);

    Ref<CakeCandle> Candle() const { return _cakeCandle; }
    void OnActivateObject() override;
    void OnDeactivateObject() override;

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnBreak(Breakable& breakable);

    Ref<CakeCandle> _cakeCandle;

    Ref<ObjectPooler> _objectPooler;
    Ref<Breakable> _breakable;
    Ref<ParticlesPool> _explodeFxPool;
};

}  // namespace fernwick

#pragma once

#include "game/core/Game.h"
#include "game/core/update/UpdateHandle.h"
#include "game/pooling/effects/IObjectPooler.h"
#include "game/props/fire/IFireAffectable.h"
#include "game/props/fire/IFireProvider.h"
#include "game/spatial/activity/IActivationHandler.h"
#include "game/spatial/queries/AsyncPhysicsQueryHandle.h"

namespace engine {
class ParticleSystem;
}

namespace fernwick {

class AsyncPhysicsQueryFactory;
class FireAffectCreator;
class ObjectPooler;
class ParticlesPool;
class PersistentUpdateService;

/// A candle's wick. Any flame lights it, and lit it is a flame itself, which lights what it touches a frame later.
/// Its flame comes from a pool: when the pool hands that flame to another candle, this one goes out.
class CakeCandle final : public Component, public IFireAffectable, public IFireProvider, public IActivationHandler {
public:
    static void Describe(Schema<CakeCandle>& schema);

    bool IsFireActive() const override { return _isFireUp; }
    void FireAffect(float fireStrength) override;
    /// Counts it as out, and leaves its flame where it is.
    void ResetFireEffect();
    void OnActivateObject() override;
    void OnDeactivateObject() override;

private:
    void Inject(Container& services) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FireUp();
    void OnParticleDequeued(ParticleSystem& particle);
    void UpdateStep(float deltaTime);

    Ref<SceneObject> _fxPoint;
    Ref<SceneObject> _firePoint;
    float _fireRadius = 0.01f;  ///< Metres.
    ObjectPoolType fxType = ObjectPoolType::CandleFireFx;
    float _fxScale = 1;
    bool _fireUpOnStart = false;
    float _fireStrength = 1;

    Ref<ObjectPooler> _objectPooler;
    Ref<FireAffectCreator> _fireAffectCreator;
    Ref<PersistentUpdateService> _persistentUpdateService;
    Ref<AsyncPhysicsQueryFactory> _asyncPhysicsQueryFactory;

    bool _isFireUp = false;
    Ref<ParticlesPool> _fireUpPool;
    Ref<ParticleSystem> _fireFx;
    UpdateHandle _updateHandle{this};
    bool _isUpdateRegistered = false;
    AsyncPhysicsQueryHandle _fireAffectOverlapHandle;
};

}  // namespace fernwick

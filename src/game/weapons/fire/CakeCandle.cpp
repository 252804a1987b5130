/*
 * Lights a candle with a pooled flame and lets it spread fire through asynchronous overlap
 * queries. FireAffect or the start setting leads to FireUp, which takes a flame and listens for
 * the pool taking it back. While lit, UpdateStep reads the last query's hits, passes them to the
 * FireAffectCreator and submits the next query. The query handle lives from OnEnable to OnDisable,
 * while the update is registered from Start and by activation.
 */
#include "game/weapons/fire/CakeCandle.h"

#include "engine/particles/ParticleSystem.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/pooling/effects/ObjectPooler.h"
#include "game/pooling/effects/ParticlesPool.h"
#include "game/props/fire/FireAffectCreator.h"
#include "game/spatial/queries/AsyncPhysicsQueryFactory.h"

namespace fernwick {

void CakeCandle::Describe(Schema<CakeCandle>& schema) {
    schema.Required("fxPoint", &CakeCandle::_fxPoint)
        .Required("firePoint", &CakeCandle::_firePoint)
        .Field("fireRadius", &CakeCandle::_fireRadius)
        .Field("fxType", &CakeCandle::fxType)
        .Field("fxScale", &CakeCandle::_fxScale)
        .Field("fireUpOnStart", &CakeCandle::_fireUpOnStart)
        .Field("fireStrength", &CakeCandle::_fireStrength);
}

void CakeCandle::Inject(Container& services) {
    services.Fill(_objectPooler, _persistentUpdateService, _asyncPhysicsQueryFactory);
    _fireAffectCreator = services.TryResolve<FireAffectCreator>();
    if (!_fireAffectCreator)
        Log::Error("{}: a candle in a scene without a FireAffectCreator lights nothing", Owner().Path());
}

void CakeCandle::OnEnable() {
    // With no creator there is no handle either, so UpdateStep returns at its validity test: the
    // candle can burn but lights nothing.
    if (!_fireAffectCreator) return;
    _fireAffectOverlapHandle = _asyncPhysicsQueryFactory->CreateOverlapHandle(
        _fireAffectCreator->MaxSphereHitCount(),
        {_fireAffectCreator->DetectMask(), _fireAffectCreator->DetectQueryTriggerInteraction()});
}

void CakeCandle::OnDisable() {
    if (_fireAffectOverlapHandle.IsValid() && _asyncPhysicsQueryFactory)
        _asyncPhysicsQueryFactory->ReleaseHandle(_fireAffectOverlapHandle);
    // Emptied so that UpdateStep stops using the released handle and it is not released twice.
    _fireAffectOverlapHandle = {};
}

void CakeCandle::Start() {
    OnActivateObject();
    _fireUpPool = _objectPooler->GetPooler<ParticlesPool>(fxType);
    if (_fireUpOnStart) FireUp();
}

void CakeCandle::OnActivateObject() {
    // The flag is set and its old value tested in one step, so activation after Start does not
    // register twice.
    if (std::exchange(_isUpdateRegistered, true)) return;
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &CakeCandle::UpdateStep},
                                             _updateHandle, true);
}

void CakeCandle::OnDeactivateObject() {
    if (!std::exchange(_isUpdateRegistered, false) || !_persistentUpdateService) return;
    _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
}

void CakeCandle::FireAffect(float) { FireUp(); }

void CakeCandle::FireUp() {
    // A lit candle takes no second flame, and fire that reaches it before Start has fetched the
    // pool is ignored.
    if (_isFireUp || !_fireUpPool) return;
    _isFireUp = true;
    _fireFx = _fireUpPool->GetParticle();
    SceneObject& flame = _fireFx->Owner();
    flame.SetWorldPose(_fxPoint->WorldPose());
    flame.SetParent(_fxPoint.Get(), Keep::WorldPose);
    // Set after the parenting, which keeps the world pose and could otherwise change the local
    // scale.
    flame.SetLocalScale(Vec3(_fxScale));
    _fireFx->Play();
    // Added only once the flame is taken, so that this candle does not hear of its own taking and
    // go out at once.
    _fireUpPool->OnParticleDequeied.Add(this, &CakeCandle::OnParticleDequeued);
}

// The pool has come round to this candle's flame and given it to another.
void CakeCandle::OnParticleDequeued(ParticleSystem& particle) {
    // The pool reports every flame it hands out, so only this candle's own one counts.
    if (!_isFireUp || &particle != _fireFx.Get()) return;
    ResetFireEffect();
}

void CakeCandle::ResetFireEffect() {
    _isFireUp = false;
    // Undoes the Add in FireUp, so that each lighting leaves one listener at most.
    if (_fireUpPool) _fireUpPool->OnParticleDequeied.Remove(this, &CakeCandle::OnParticleDequeued);
}

void CakeCandle::UpdateStep(float) {
    if (!_isFireUp || !_fireAffectOverlapHandle.IsValid()) return;
    std::span<const Ref<Collider>> hits;
    const auto status = _asyncPhysicsQueryFactory->TryGetOverlapHits(_fireAffectOverlapHandle, hits);
    // A truncated result held more hits than the handle has room for; those that fit are still set
    // alight. With any other status nothing is lit in this step.
    if (status == AsyncPhysicsQueryReadStatus::Ready || status == AsyncPhysicsQueryReadStatus::ReadyTruncated)
        _fireAffectCreator->ApplyEffectsToHits(hits, static_cast<int>(hits.size()), _fireStrength);
    // Submitted after the read, from where the flame is now, so that a later step gets the answer.
    _asyncPhysicsQueryFactory->SubmitOverlapSphere(_fireAffectOverlapHandle, _firePoint->Position(), _fireRadius);
}

}  // namespace fernwick

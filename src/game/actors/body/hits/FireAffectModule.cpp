/*
 * Runs a guest's burning from the flame's hit to the fall. A strong enough fire hit puts a pooled
 * flame on the hips, sends the guest into a panic run and starts a countdown that ends in a
 * knockout. Two paths put the fire out, the end of the countdown and a change to an unrelated
 * state, and they share the burning flag and the flame.
 */
#include "game/actors/body/hits/FireAffectModule.h"

#include "engine/particles/ParticleSystem.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/actors/references/RagdollHitReciever.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/pooling/effects/ObjectPooler.h"
#include "game/pooling/effects/ParticlesPool.h"

namespace fernwick {

namespace {
constexpr float BurnTime = 3;  ///< Seconds from catching fire to falling down.
}

void FireAffectModule::Describe(Schema<FireAffectModule>& schema) {
    schema.Extends<ActorModule>()
        .Field("fireUpStrengthThreshold", &FireAffectModule::_fireUpStrengthThreshold)
        .Field("noFireUpStates", &FireAffectModule::_noFireUpStates);
}

void FireAffectModule::Inject(Container& services) {
    services.Fill(_bodyReferences, _stateMachineModule);
    _objectPooler = services.TryResolve<ObjectPooler>();
}

void FireAffectModule::InitializeModule() {
    for (const Ref<RagdollHitReciever>& region :
         {_bodyReferences->HeadHitReciever(), _bodyReferences->BodyHitReciever(),
          _bodyReferences->ImposterHitReciever()}) {
        if (region) region->OnHit.Add(this, &FireAffectModule::OnHit);
    }
    _stateMachineModule->StateChanged.Add(this, &FireAffectModule::OnStateChanged);
    // Room below the hips for the one flame that a guest wears at a time, so that catching fire in the middle of an
    // evening finds it there.
    if (const Ref<SceneObject> hips = _bodyReferences->HipsPoint())
        hips->ReserveChildren(static_cast<int>(hips->Children().size()) + 1);
}

void FireAffectModule::OnDestroy() {
    if (_stateMachineModule) _stateMachineModule->StateChanged.Remove(this, &FireAffectModule::OnStateChanged);
}

void FireAffectModule::OnHit(const HitParam& hit) {
    // While it burns, further flames are ignored, so they cannot put off the fall.
    if (hit.impactType != ImpactType::Fire || _isFireUp) return;
    if (_stateMachineModule->IsState(_noFireUpStates) || hit.damage < _fireUpStrengthThreshold) return;
    ActivateFX();
    // Raised before the state changes; the panic run is one of the states that OnStateChanged lets
    // pass, so the flag survives the change.
    _isFireUp = true;
    _stateMachineModule->ChangeState(ActorStates::ActorPanicRun);
    // Putting the flames out does not stop an earlier countdown. Put out after one second and lit
    // again after two, the guest gets a new three seconds and falls at five.
    RestartRoutine(_knockout, DelayedKnockout());
}

void FireAffectModule::ActivateFX() {
    const Ref<SceneObject> hips = _bodyReferences->HipsPoint();
    // Taken at the first fire rather than when the guest is made, so that a scene without flames needs no pool.
    if (!_fireUpFxPool && _objectPooler)
        _fireUpFxPool = _objectPooler->GetPooler<ParticlesPool>(ObjectPoolType::ActorsFirePool);
    // No pool or no hips costs only the flames: OnHit goes on to the run and the countdown.
    if (!_fireUpFxPool || !hips) return;
    _fireFx = _fireUpFxPool->GetParticle();
    _fireFx->Owner().SetWorldPose(hips->WorldPose());
    _fireFx->Owner().SetParent(hips.Get());
    _fireFx->Play();
}

Routine FireAffectModule::DelayedKnockout() {
    co_await Seconds(BurnTime);
    if (_stateMachineModule->CanChangeTo(ActorStates::Knockout))
        _stateMachineModule->ChangeState(ActorStates::Knockout);
    _isFireUp = false;
    // The flame goes out here because OnStateChanged keeps it through a knockout. One that no
    // longer hangs on these hips is left alone.
    if (_fireFx && _fireFx->Owner().Parent() == _bodyReferences->HipsPoint().Get()) ReleaseFX();
}

void FireAffectModule::OnStateChanged(int, int currentStateId) {
    if (currentStateId == static_cast<int>(ActorStates::Knockout) ||
        currentStateId == static_cast<int>(ActorStates::ActorPanicRun))
        return;
    _isFireUp = false;
    if (_fireFx) ReleaseFX();
}

// Needs a flame to be held; both callers check. Taking it off the hips also frees the child slot
// reserved for the next one.
void FireAffectModule::ReleaseFX() {
    _fireFx->Stop();
    _fireFx->Owner().SetParent(nullptr);
    _fireFx = nullptr;
}

}  // namespace fernwick

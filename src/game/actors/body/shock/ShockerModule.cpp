/*
 * Runs a shock as one routine that further touches prolong. Shock refills a countdown and starts
 * the routine if none is going; the routine turns the electric look on, asks for a knockout,
 * shakes the ragdoll each frame until the countdown is spent, then turns the look off.
 * ChangeElectroState keeps skeleton, sparks and black material in step. The look it goes back to
 * is saved at initialization and again at each dressing.
 */
#include "game/actors/body/shock/ShockerModule.h"

#include "engine/base/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "engine/scene/Time.h"
#include "game/actors/body/ragdoll/RagdollModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/skins/ActorSkinModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/pooling/effects/ObjectPooler.h"
#include "game/pooling/effects/ParticlesPool.h"

namespace fernwick {

namespace {
constexpr float ShakeImpulse = 3;  ///< Of the blast that shakes the body each frame.
}

void ShockerModule::Describe(Schema<ShockerModule>& schema) {
    schema.Extends<ActorModule>()
        .Field("defaultRenderers", &ShockerModule::_defaultRenderers)
        .Field("shockablePoints", &ShockerModule::_shockablePoints)
        .Field("notChangeTransparetModeMat", &ShockerModule::_notChangeTransparetModeMat)
        .Required("blackMaterial", &ShockerModule::_blackMaterial)
        .Field("hideOnElectroObjects", &ShockerModule::_hideOnElectroObjects)
        .Required("skeletBodySkinnedRenderer", &ShockerModule::_skeletBodySkinnedRenderer)
        .Field("shockDuration", &ShockerModule::_shockDuration);
}

void ShockerModule::Bind(Container& services) {
    ActorModule::Bind(services);
    services.Bind(Ref<IShockable>(this));
}

void ShockerModule::Inject(Container& services) {
    services.Fill(_actor);
    // Either may be absent, and their uses are guarded: without the pooler the body still goes
    // black but has no sparks.
    _objectPooler = services.TryResolve<ObjectPooler>();
    _actorSkinModule = services.TryResolve<ActorSkinModule>();
}

void ShockerModule::InitializeModule() {
    _skeletBodySkinnedRenderer->SetEnabled(false);
    std::erase_if(_hideOnElectroObjects, [](const Ref<SceneObject>& object) { return !object || !object->IsActive(); });
    // What is missing or inactive now is dropped for good, and this must come before the save
    // below: later saves cover the same shortened list.
    std::erase_if(_defaultRenderers,
                  [](const Ref<Renderer>& renderer) { return !renderer || !renderer->Owner().IsActive(); });
    _stateMachineModule = _actor->TryGetModule<StateMachineModule>();
    _ragdollModule = _actor->TryGetModule<RagdollModule>();
    if (_actorSkinModule) _actorSkinModule->OnSkinSetup.Add(this, &ShockerModule::OnSkinSetuped);
    // What the body wears now, so that a shock before the first dressing has a look to come back to.
    _look.Save(_defaultRenderers);
}

void ShockerModule::OnDestroy() {
    if (_actorSkinModule) _actorSkinModule->OnSkinSetup.Remove(this, &ShockerModule::OnSkinSetuped);
}

void ShockerModule::OnSkinSetuped() {
    // Dressed in the middle of a shock, the new clothes are what it comes back to.
    _look.Save(_defaultRenderers);
    // The save knows only the new clothes, so the black is laid over them again. The sparks
    // restart with it, while the countdown runs on untouched.
    if (_isShocking) ChangeElectroState(true);
}

void ShockerModule::Shock() {
    // Refilled, not added to: with a duration of 1 and 0.4 seconds left, a touch makes it 1 again,
    // not 1.4. The running routine reads the same field, so it needs no restart.
    _currentShockDuration = _shockDuration;
    if (!_isShocking) _shockRoutine = StartRoutine(ShockRoutine());
}

Routine ShockerModule::ShockRoutine() {
    _isShocking = true;
    ChangeElectroState(true);
    // A refused knockout does not end the shock; the look and the shaking go on in whatever state
    // the guest is in.
    if (_stateMachineModule && _stateMachineModule->CanChangeTo(ActorStates::Knockout))
        _stateMachineModule->ChangeState(ActorStates::Knockout);
    // The time is taken off after the push, so a duration of 1 at 0.25 seconds a frame gives four
    // pushes. The blast's centre is a metre from the root in a new random direction each time,
    // which makes the body jerk to and fro.
    while (_currentShockDuration > 0) {
        if (_ragdollModule)
            if (const Ref<RigidBody> root = _ragdollModule->RootBone())
                _ragdollModule->ApplyBodyImpulse(ShakeImpulse, root->Position() + Random::OnUnitSphere(), 1, 0);
        _currentShockDuration -= Time::DeltaTime();
        co_await NextFrame();
    }
    ChangeElectroState(false);
    _isShocking = false;
}

void ShockerModule::ChangeElectroState(bool isElectroActive) {
    _skeletBodySkinnedRenderer->SetEnabled(isElectroActive);
    if (isElectroActive)
        ActivateFX();
    else
        StopFx();
    if (isElectroActive)
        _look.LayOver(_blackMaterial, _notChangeTransparetModeMat);
    else
        _look.TakeOff();
}

void ShockerModule::ActivateFX() {
    // The list is the only hold on the sparks already playing, so they are switched off before it
    // is cleared; the other way round they would stay lit.
    StopFx();
    _usedParticles.clear();
    // Fetched at the first shock: a body put together without the club's pools never needs it before.
    if (!_electroOnBodyFxPool && _objectPooler)
        _electroOnBodyFxPool = _objectPooler->GetPooler<ParticlesPool>(ObjectPoolType::ShockFxOnActor);
    if (_electroOnBodyFxPool) PlayAtBodyPoints(*_electroOnBodyFxPool, _shockablePoints, &_usedParticles);
}

void ShockerModule::StopFx() {
    for (const Ref<ParticleSystem>& fx : _usedParticles)
        if (fx) fx->Owner().SetActive(false);
}

}  // namespace fernwick

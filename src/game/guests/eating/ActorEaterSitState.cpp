#include "game/guests/eating/ActorEaterSitState.h"

#include "engine/base/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/framework/ActorTempValues.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/guests/eating/ActorFoodCrumblePoint.h"
#include "game/guests/eating/FoodCrumbModule.h"
#include "game/guests/idle/IdleLook.h"
#include "game/guests/points/ActorWorldPoints.h"
#include "game/pooling/effects/ObjectPooler.h"
#include "game/pooling/effects/ParticlesPool.h"
#include "game/progress/tutorial/ITutorialState.h"
#include "game/props/breakables/Breakable.h"

namespace fernwick {

using States = ActorAnimatorFields::States;

namespace {
constexpr float CrossFade = 0.2f;
const Vec3 HintSpawnOffset{0, 0.3f, 0};
}  // namespace

void EatSetup::Describe(Schema<EatSetup>& schema) {
    schema.Required("EatPoint", &EatSetup::EatPoint).Required("EatType", &EatSetup::EatType);
}

void ActorEaterSitState::Describe(Schema<ActorEaterSitState>& schema) {
    schema.Extends<IdleStateBase>()
        .Field("animationDurationLimits", &ActorEaterSitState::_animationDurationLimits)
        .Required("eatSetups", &ActorEaterSitState::_eatSetups)
        .Field("chewingSound", &ActorEaterSitState::_chewingSound);
}

void ActorEaterSitState::Inject(Container& services) {
    IdleStateBase::Inject(services);
    services.Fill(_pickupHoldModule, _animatorModule, _bodyReferences, _foodCrumbModule, _worldPoints, _audio);
    _headIKModule = services.TryResolve<HeadIKModule>();
    _objectPooler = services.TryResolve<ObjectPooler>();
    _tutorial = services.TryResolve<ITutorialState>();
}

void ActorEaterSitState::Awake() {
    if (_eatSetups.empty())
        Log::Error(
            "{}: ActorEaterSitState.eatSetups is empty; the guest has nothing to eat, and never sits down to eat",
            Owner().Path());
}

void ActorEaterSitState::OnInitializeState() {
    IdleStateBase::OnInitializeState();
    if (const Ref<SceneObject> point = TargetPoint()) point->SetWorldPose(_animatorModule->Root().WorldPose());
}

bool ActorEaterSitState::CanEnter() const {
    if (_eatSetups.empty() || (_tutorial && _tutorial->IsTutorial())) return false;
    return _actor && _actor->GetTemp<bool>(ActorTempValues::IsSeated);
}

void ActorEaterSitState::OnStartState() {
    // A meal of nothing, told of as the state woke: sent to it all the same, the guest goes on to its next activity.
    if (_eatSetups.empty()) {
        _animationDuration = _initialAnimationDuration = 0;
        return;
    }
    _animationDuration = Random::Range(_animationDurationLimits.x, _animationDurationLimits.y);
    _initialAnimationDuration = _animationDuration;
    SetLookWeights(_headIKModule, 0, DEFAULT_HEAD_WEIGHT_DURING_STATE);
    _actor->SetTemp(ActorTempValues::IsSeated, true);
    _animatorModule->OnAnimationEventAction.Add(this, &ActorEaterSitState::OnAnimationEvent);
    _currentEatSetup = &Random::Pick(_eatSetups);

    // Held still in the hand, and whole, whatever became of it before it went back to its pool.
    if ((_food = _pickupHoldModule->HoldPickupStill(_currentEatSetup->EatType, *_currentEatSetup->EatPoint))) {
        if (const Ref<Breakable> breakable = _food->GetComponent<Breakable>(); breakable && breakable->IsBreaked())
            breakable->Repair();
        if (const Ref<Pickup> pickup = _food->GetComponent<Pickup>())
            _foodCrumbModule->SetIgnoreColliders(pickup->Colliders());
    }

    _foodCrumbModule->CacheLaunchParams();
    _currentCrumblePoint = _foodCrumbModule->GetOrCreateCrumblePoint();
    _currentCrumblePoint->BeginSpawning();
    _isHintActive = true;
    OnStateStarted(HintSpawnData{*_currentCrumblePoint, nullptr, HintSpawnOffset, std::nullopt});
    if (_objectPooler && !_crumbFxPool) _crumbFxPool = _objectPooler->GetPooler<ParticlesPool>(ObjectPoolType::CrumbFx);
    if (_crumbFxPool) _crumbFx = _crumbFxPool->GetParticle();
    _worldPoints->ReserveLastPoint(*_actor);
}

void ActorEaterSitState::OnUpdateState(float deltaTime) {
    _animationDuration = Max(0.0f, _animationDuration - deltaTime);
    if (_isHintActive && _initialAnimationDuration > 0)
        OnStateUpdated(Clamp01(1 - _animationDuration / _initialAnimationDuration));
}

Routine ActorEaterSitState::StepByStep() {
    if (IsBudgetUsedUp()) {
        StateMachine()->NextActicityState();
        co_return;
    }
    co_await NextFrame();
    while (!IsBudgetUsedUp()) {
        _animatorModule->CrossFadeInFixedTime(States::SIT_DRINKER_IDLE, CrossFade);
        co_await Seconds(Random::Range(0.5f, 1.0f) * _animatorModule->GetStateDuration(States::SIT_DRINKER_IDLE));
        if (IsBudgetUsedUp()) break;
        if (_headIKModule) _headIKModule->SetHeadWeight(ACTION_HEAD_WEIGHT);
        _animatorModule->CrossFadeInFixedTime(States::SIT_DRINKER_EAT, CrossFade);
        co_await Seconds(
            Max(0.0f, _animatorModule->GetStateDuration(States::SIT_DRINKER_EAT) - EAT_EARLY_SWITCH_OFFSET));
        if (_headIKModule) _headIKModule->SetHeadWeight(DEFAULT_HEAD_WEIGHT_DURING_STATE);
        if (IsBudgetUsedUp()) break;
        co_await NextFrame();
    }
    StateMachine()->NextActicityState();
}

void ActorEaterSitState::OnAnimationEvent(const std::string& name) {
    if (name != "Drink") return;
    _chewing.Stop();
    const Ref<SceneObject> mouth = _bodyReferences->MouthPoint();
    if (_chewingSound && mouth) _chewingAudioSource = _audio->PlaySound(_chewingSound, mouth->Position(), mouth);
    if (_crumbFx && mouth) {
        SceneObject& fx = _crumbFx->Owner();
        fx.SetActive(true);
        fx.SetParent(mouth.Get(), Keep::LocalPose);
        fx.SetLocalPose({});
        _crumbFx->StopAndClear();
        _crumbFx->Play();
    }
    _chewing = StartRoutine(ChewingRoutine(ChewingDuration));
}

Routine ActorEaterSitState::ChewingRoutine(float duration) {
    float elapsed = 0;
    float spawnTimer = 0;
    while (elapsed < duration) {
        co_await NextFrame();
        elapsed += Time::DeltaTime();
        spawnTimer += Time::DeltaTime();
        if (spawnTimer >= CrumbInterval) {
            spawnTimer -= CrumbInterval;
            _foodCrumbModule->SpawnFoodCrumb();
        }
    }
}

void ActorEaterSitState::OnEndState() {
    _foodCrumbModule->ClearIgnoreColliders();
    if (std::exchange(_isHintActive, false)) {
        if (_currentCrumblePoint) _currentCrumblePoint->EndSpawning();
        OnStateEnded();
    }
    SetLookWeights(_headIKModule, -1, -1);
    _animatorModule->OnAnimationEventAction.Remove(this, &ActorEaterSitState::OnAnimationEvent);
    _chewing.Stop();
    if (_chewingAudioSource) _chewingAudioSource->Stop();
    _chewingAudioSource = nullptr;
    if (_crumbFx) {
        _crumbFx->StopAndClear();
        SceneObject& fx = _crumbFx->Owner();
        fx.SetParent(_crumbFxPool ? &_crumbFxPool->Owner() : nullptr, Keep::LocalPose);
        fx.SetLocalPose({});
        fx.SetActive(false);
        _crumbFx = nullptr;
    }
    IdleStateBase::OnEndState();
    _worldPoints->ReleasePoint(*_actor);
    if (_currentEatSetup) _pickupHoldModule->HidePickup(*_currentEatSetup->EatPoint);
    _food = nullptr;
}

}  // namespace fernwick

/*
 * Runs a basin's tap in two steps: UpdateStep counts the run down, sets the valve and decides
 * _isFlowing, and FixedStep reads that flag to wet a hand. HandsWashingPoint and
 * SinkZoneInteraction both start the water through ActivateFlow, and neither shuts it; it ends
 * when the seconds in _flowAmount are spent. SinkZoneInteraction also lends the tap its hand for
 * as long as the interaction lasts.
 */
#include "game/messes/hands/FaucetSystem.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/core/utilities/HierarchyUtilities.h"
#include "game/messes/hands/HandAffectable.h"
#include "game/painting/water/WaterFlow.h"
#include "game/player/hands/PlayerAnimatorService.h"
#include "game/spatial/activity/DynamicActivationZoneLogic.h"

namespace fernwick {
namespace {

const AnimatorId PRESS("Press");
constexpr float RepressEvery = 0.5f;  ///< Seconds: a tap held open is pressed again before its run can end.

}  // namespace

void FaucetSystem::Describe(Schema<FaucetSystem>& schema) {
    schema.Field("flowDuration", &FaucetSystem::_flowDuration)
        .Required("flow", &FaucetSystem::_flow)
        .Required("hitLayer", &FaucetSystem::_hitLayer)
        .Field("animator", &FaucetSystem::_animator)
        .Field("flowThreshold", &FaucetSystem::_flowThreshold)
        .Field("liquidAffectSpeed", &FaucetSystem::_liquidAffectSpeed)
        .Field("affectColor", &FaucetSystem::_affectColor)
        .Field("affectColor2", &FaucetSystem::_affectColor2)
        .Method("ActivateFlow", &FaucetSystem::ActivateFlow);
}

void FaucetSystem::OnEnable() {
    _updates->RegisterUpdate(PersistentUpdateType::Regular, {this, &FaucetSystem::UpdateStep}, _updateHandle, false);
    _updates->RegisterUpdate(PersistentUpdateType::Fixed, {this, &FaucetSystem::FixedStep}, _fixedUpdateHandle, false);
}

void FaucetSystem::OnDisable() {
    _updates->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
    _updates->RemoveUpdate(PersistentUpdateType::Fixed, _fixedUpdateHandle);
}

void FaucetSystem::ActivateFlow() {
    if (_animator) _animator->SetTrigger(PRESS);
    // Set, not added, so presses never pile up: with 0.4 seconds left of a 1 second run, a press
    // gives 1 second, not 1.4.
    _flowAmount = _flowDuration;
}

// The stream closes as the run comes to its end, and never opens further than the pipe lets it.
void FaucetSystem::UpdateStep(float deltaTime) {
    if (_flowAmount > 0) {
        _flowAmount -= deltaTime;
        // The seconds left serve directly as the valve opening. With a maximum of 1, a 3 second
        // run stays fully open for 2 seconds, then closes over the last one: 0.5 seconds left
        // gives 0.5. The inner max stops the last step from going below zero.
        _flow->UpdateValve(std::min(std::max(_flowAmount, 0.f), _maximmumValve));
        // Wetting stops slightly before the valve shuts: at the default threshold of 0.03, 0.02
        // seconds left still opens the valve by 0.02 but no longer counts as flowing.
        _isFlowing = _flowAmount > _flowThreshold;
    } else {
        _flow->UpdateValve(0);
        _isFlowing = false;
    }
}

void FaucetSystem::FixedStep(float deltaTime) {
    if (!_isFlowing) {
        _flow->ChangeFxState(false);
        return;
    }
    RaycastHit hit;
    Ray ray;
    if (_flow->Raycast(hit, {_hitLayer, Triggers::Ignore}, ray)) {
        if (const Ref<HandAffectable> hand =
                Utilities::TryGetComponentInParent<HandAffectable>(hit.collider->Owner())) {
            Wet(*hand, deltaTime);
            return;
        }
    }
    // Reached only when the ray found no hand, so a single step never wets two hands, or the same
    // one twice.
    if (_handInStream) Wet(*_handInStream, deltaTime);
}

void FaucetSystem::Wet(HandAffectable& hand, float deltaTime) {
    // Scaled by the step's length and the valve, so a thin stream wets more slowly: a 0.02 second
    // step at valve 0.5 and speed 1 adds 0.01. The hand dries by itself in LateStep, so it grows
    // wetter only while this outpaces the drying.
    hand.AffectLiquid(_affectColor, _affectColor2, deltaTime * _flow->valve * _liquidAffectSpeed);
}

void HandsWashingPoint::Describe(Schema<HandsWashingPoint>& schema) {
    schema.Required("faucetSystem", &HandsWashingPoint::_faucetSystem);
}

void HandsWashingPoint::Inject(Container& services) {
    _dynamicActivationZoneLogic = services.TryResolve<DynamicActivationZoneLogic>();
}

void HandsWashingPoint::ActivateFaucet() {
    if (_faucetSystem) _faucetSystem->ActivateFlow();
}

// The water is left to run out by itself; what it wet is woken to notice.
void HandsWashingPoint::DeactivateFaucet() {
    // The zone logic comes from TryResolve and may be missing; then nothing is woken.
    if (!_faucetSystem || !_dynamicActivationZoneLogic) return;
    _dynamicActivationZoneLogic->ActivateZoneIn(_faucetSystem->Owner().Position(), 0.1f, 0.3f);
}

void SinkZoneInteraction::Describe(Schema<SinkZoneInteraction>& schema) {
    schema.Extends<ZoneInteractionBase>()
        .Required("faucet", &SinkZoneInteraction::_faucet)
        .Required("hand", &SinkZoneInteraction::_hand)
        .Field("washClip", &SinkZoneInteraction::_washClip);
}

void SinkZoneInteraction::Inject(Container& services) {
    ZoneInteractionBase::Inject(services);
    services.Fill(_playerAnimatorService);
}

void SinkZoneInteraction::OnInteractionStart() {
    _playerAnimatorService->PlayActionAnimation(_washClip);
    _faucet->SetHandInStream(_hand);
    RestartRoutine(_washing, Washing());
}

void SinkZoneInteraction::OnInteractionStop() {
    // The routine goes first so that no further press follows. Taking the hand out ends its
    // wetting at once, though the tap runs on for the time it has left.
    _washing.Stop();
    _faucet->SetHandInStream(nullptr);
    _playerAnimatorService->StopActionAnimation();
}

Routine SinkZoneInteraction::Washing() {
    for (;;) {
        _faucet->ActivateFlow();
        // Has to stay shorter than the tap's _flowDuration, or the water would stop between
        // presses. With the default 1 second, each press finds about 0.5 seconds left and fills
        // the run up again.
        co_await Seconds(RepressEvery);
    }
}

void FaucetSystem::Inject(Container& services) { services.Fill(_updates); }

}  // namespace fernwick

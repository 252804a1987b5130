/*
 * Turns the control's events into sound: a click for each change of state that has one, and a loop
 * while progress keeps changing. Each progress event stores the size of the move and registers the
 * update step, which starts the loop, lets the stored move decay and unregisters itself once
 * little is left.
 */
#include "game/grab/activators/ArticulationActivatorAudio.h"

#include "game/core/update/PersistentUpdateService.h"

namespace fernwick {

namespace {
// In progress, where 1 is the full stroke; a move no larger than this counts as standing still.
constexpr float SmallestHeardMove = 0.001f;
// Decides how long the loop outlasts the last event: a move of 0.1 falls to 0.001 in 0.099 / 3 =
// 0.033 seconds.
constexpr float MoveDecayPerSecond = 3;
}  // namespace

void ArticulationActivatorAudio::Describe(Schema<ArticulationActivatorAudio>& schema) {
    using Self = ArticulationActivatorAudio;
    schema.Field("activateSound", &Self::_activateSound)
        .Field("deactivateSound", &Self::_deactivateSound)
        .Field("moveSound", &Self::_moveSound);
}

void ArticulationActivatorAudio::Inject(Container& services) { services.Fill(_audioManager, _updates); }

void ArticulationActivatorAudio::OnEnable() {
    ListenWhileEnabled(_articulateActivator, &ArticulateActivator::OnChangeState,
                       &ArticulationActivatorAudio::OnChangeState);
    ListenWhileEnabled(_articulateActivator, &ArticulateActivator::OnProgressChanged,
                       &ArticulationActivatorAudio::OnUpdateActivator);
}

void ArticulationActivatorAudio::OnDisable() { TryStopMoveSound(); }

void ArticulationActivatorAudio::OnChangeState(bool state) {
    if (const Asset<Sound>& sound = state ? _activateSound : _deactivateSound)
        _audioManager->PlaySound(sound, Owner().Position());
    // Cuts the loop at the click. If the control is still moving, the next step starts a new one.
    TryStopMoveSound();
}

void ArticulationActivatorAudio::OnUpdateActivator(float progress) {
    // The exchange returns the old value while storing the new: from 0.2 to 0.25 the move is 0.05.
    _deltaProgress = progress - std::exchange(_savedProgress, progress);
    if (HaveMoveSound()) OnUpdateRegisterStateChangedHandler(true);
}

void ArticulationActivatorAudio::OnUpdateRegisterStateChangedHandler(bool state) {
    if (state) {
        _updates->RegisterUpdate(PersistentUpdateType::Regular, {this, &ArticulationActivatorAudio::UpdateStep},
                                 _updateHandle, false);
    } else {
        _updates->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
    }
}

void ArticulationActivatorAudio::UpdateStep(float deltaTime) {
    // `OnDisable` stops the sound but leaves the step registered, so the step has to remove itself
    // here.
    if (Abs(_deltaProgress) <= SmallestHeardMove || !IsActiveAndEnabled()) {
        TryStopMoveSound();
        OnUpdateRegisterStateChangedHandler(false);
        return;
    }
    if (!_source) _source = _audioManager->PlaySound(_moveSound, Ref(Owner()));
    _deltaProgress = MoveTowards(_deltaProgress, 0, MoveDecayPerSecond * deltaTime);
}

void ArticulationActivatorAudio::TryStopMoveSound() {
    // The handle is emptied before the stop, so a repeated call does nothing.
    if (const PlayingSound source = std::exchange(_source, nullptr)) source->Stop();
}

}  // namespace fernwick

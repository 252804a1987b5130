/*
 * Drives one marker from the events of the state component beside it. Awake finds that state and
 * registers the marker with the targeter; OnEnable hooks up three events and a step before
 * rendering. A start aims the marker and begins a looping pulse, updates fill the ring, and the
 * end completes it and eases the scale back to 1. The marker is released when the mess reports
 * completion, or when Step finds it busy with its target gone.
 */
#include "game/hud/hints/HintLauncherState.h"

namespace fernwick {
namespace {

constexpr float SettleSeconds = 0.25f;

}  // namespace

void HintLauncherState::Describe(Schema<HintLauncherState>& schema) {
    schema.Field("hintTarget", &HintLauncherState::_hintTarget)
        .Field("pulsePeakScale", &HintLauncherState::_pulsePeakScale)
        .Field("pulseRiseDuration", &HintLauncherState::_pulseRiseDuration)
        .Field("pulseFallDuration", &HintLauncherState::_pulseFallDuration);
}

void HintLauncherState::Awake() {
    _state = GetComponent<IStateHintable>();
    if (!_hintTarget) return;
    _hintTarget->PrepareCanvases(_hintTargeter->GetPalette(HintType::Auto));
    _hintTargeter->AddGuestMarker(*_hintTarget);
}

void HintLauncherState::OnDestroy() {
    if (_hintTarget && _hintTargeter) _hintTargeter->RemoveGuestMarker(*_hintTarget);
}

void HintLauncherState::OnEnable() {
    ListenWhileEnabled(_state, &IStateHintable::OnStateStarted, &HintLauncherState::OnStateStarted);
    ListenWhileEnabled(_state, &IStateHintable::OnStateUpdated, &HintLauncherState::OnStateUpdated);
    ListenWhileEnabled(_state, &IStateHintable::OnStateEnded, &HintLauncherState::OnStateEnded);
    _updates->RegisterUpdate(PersistentUpdateType::BeforeRender, {this, &HintLauncherState::Step}, _updateHandle, true);
}

void HintLauncherState::OnDisable() { _updates->RemoveUpdate(PersistentUpdateType::BeforeRender, _updateHandle); }

void HintLauncherState::OnStateStarted(const HintSpawnData& spawnData) {
    // Lets go of the previous mess first, so that its completion can't release a marker that has
    // moved on to another.
    if (_mess) _mess->OnCompleteHint.RemoveAll(this);
    _mess = spawnData.hintableTarget;
    StopPulse();
    // A guest may still be sent to make a mess while the tutorial runs, but the player is shown only the quest's.
    if (!_hintTarget || !_mess || !_hintTargeter->MarksMesses()) return;

    // SetTarget switches the marker on, hides badge and arrow and leaves the work idle, so showing
    // the badge, emptying the ring and the check for suppression have to come after it.
    _hintTarget->SetTarget(spawnData, false, _hintTargeter->GetPalette(HintType::Auto));
    _hintTarget->SetAsInScreen();
    _hintTarget->ResetProgress();
    if (_hintTargeter->AreHintsSuppressed()) _hintTarget->Owner().SetActive(false);
    _mess->OnCompleteHint.Add(this, &HintLauncherState::Release);
    BeginPulse();
}

void HintLauncherState::OnStateUpdated(float progress) {
    if (_hintTarget && _hintTarget->IsBusy()) _hintTarget->UpdateProgress(progress);
}

void HintLauncherState::OnStateEnded() {
    OnStateUpdated(1);
    // The pulse stops at whatever scale it had reached, and must be gone before the settling tween
    // scales the same marker.
    StopPulse();
    if (_hintTarget) _settling = Tweens::Scale(_hintTarget->Owner(), 1, SettleSeconds);
}

void HintLauncherState::Release() { _hintTargeter->ReleaseHint(_hintTarget); }

void HintLauncherState::BeginPulse() {
    SceneObject& marker = _hintTarget->Owner();
    _pulse = Tweens::NewSequence(&marker)
                 .Append(Tweens::Scale(marker, _pulsePeakScale, _pulseRiseDuration))
                 .Append(Tweens::Scale(marker, 1, _pulseFallDuration))
                 .SetLoops(Tween::Forever);
    _pulseElapsed = 0;
    _peakSoundArmed = true;
}

void HintLauncherState::StopPulse() {
    _pulse.Kill();
    _settling.Kill();
}

void HintLauncherState::Step(float deltaTime) {
    if (!_hintTarget || !_hintTarget->IsBusy()) return;
    if (!_hintTarget->TargetTransform()) return Release();

    // The targeter places it over the mess with the other badges.
    if (_pulse) SoundBeat(deltaTime);
}

void HintLauncherState::SoundBeat(float deltaTime) {
    const float period = _pulseRiseDuration + _pulseFallDuration;
    if (period <= 0) return;

    _pulseElapsed += deltaTime;
    if (_pulseElapsed >= period) {
        // Keeps the overshoot instead of starting from 0: with a period of 0.6 seconds, 0.65
        // becomes 0.05, so the count stays in step with the looping tween.
        _pulseElapsed = std::fmod(_pulseElapsed, period);
        _peakSoundArmed = true;
    }
    // With the default rise of 0.1 seconds and lead of 0.05, the sound falls due 0.05 seconds into
    // a beat.
    const float due = _pulseRiseDuration - _hintTarget->PulseSoundLeadTime();
    // A hidden marker keeps its beat but not its beep.
    const bool heard = _hintTarget->Owner().IsActive();
    if (_peakSoundArmed && heard && _hintTarget->IsInProgress() && _pulseElapsed >= due) {
        _hintTarget->PlayPulsePeakSound();
        _peakSoundArmed = false;
    }
}

}  // namespace fernwick

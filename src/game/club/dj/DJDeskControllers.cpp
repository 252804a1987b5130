/*
 * Turns knob progress and disc rotation into the desk's pitch, bass and scratch sound. The two
 * knob controllers map a progress of 0 to 1 onto their range and pass it on at once.
 * AudioScratcher instead compares the discs' angles from tick to tick, and only while the desk
 * plays. It shares the desk's pitch with the pitch controller: it overwrites it during a bend and
 * glides back to the controller's value.
 */
#include "game/club/dj/DJDeskControllers.h"

#include "game/club/dj/DJDesk.h"
#include "game/club/dj/DjBoothControls.h"
#include "game/club/dj/DjDeskScreen.h"
#include "game/core/update/PersistentUpdateService.h"

namespace fernwick {
namespace {

// Measured after the multiplier: at 0.1 for each degree, a left disc turning less than 2 degrees
// in a tick does not bend the pitch.
constexpr float BendDeadZone = 0.2f;

/// The shortest way from one angle to another, in degrees: across ±180° a disc turns a little, not a whole turn back.
float AngleStep(float from, float to) { return DeltaAngle(from, to); }

}  // namespace

void DJDeskPitchController::Describe(Schema<DJDeskPitchController>& schema) {
    using Self = DJDeskPitchController;
    schema.Required("djDesk", &Self::_djDesk)
        .Field("pitchKnob", &Self::_pitchKnob)
        .Field("djDeskScreen", &Self::_djDeskScreen)
        .Field("minMaxPitch", &Self::_minMaxPitch)
        .Method("SetProgress", &Self::SetProgress);
}

void DJDeskPitchController::OnEnable() {
    if (_pitchKnob)
        ListenWhileEnabled(_pitchKnob, &DjKnobControl::OnProgressChanged, &DJDeskPitchController::SetProgress);
}

void DJDeskPitchController::SetProgress(float progress) {
    // With the default range, a progress of 0.75 gives 0.5 + 0.75 * 1 = 1.25.
    _currentPitch = Lerp(_minMaxPitch.x, _minMaxPitch.y, Clamp01(progress));
    _djDesk->SetPitch(_currentPitch);
    if (_djDeskScreen) _djDeskScreen->UpdatePitchInfo(_currentPitch);
    _onPlayerPerformed(PerformanceType::Positive);
}

void DJDeskCompressorController::Describe(Schema<DJDeskCompressorController>& schema) {
    using Self = DJDeskCompressorController;
    schema.Required("djDesk", &Self::_djDesk)
        .Field("speedKnob", &Self::_speedKnob)
        .Field("djDeskScreen", &Self::_djDeskScreen)
        .Field("minMaxBassGainDb", &Self::_minMaxBassGainDb)
        .Method("SetProgress", &Self::SetProgress);
}

void DJDeskCompressorController::OnEnable() {
    if (_speedKnob)
        ListenWhileEnabled(_speedKnob, &DjKnobControl::OnProgressChanged, &DJDeskCompressorController::SetProgress);
}

void DJDeskCompressorController::SetProgress(float progress) {
    // With the default range, a progress of 0.75 gives -10 + 0.75 * 20 = 5 dB.
    _currentBassGainDb = Lerp(_minMaxBassGainDb.x, _minMaxBassGainDb.y, Clamp01(progress));
    _djDesk->SetBassBoost(_currentBassGainDb);
    // The knob's place, not the decibels: the middle reads 50%.
    if (_djDeskScreen) _djDeskScreen->UpdateBassInfo(progress);
    _onPlayerPerformed(PerformanceType::Positive);
}

void AudioScratcher::Describe(Schema<AudioScratcher>& schema) {
    using Self = AudioScratcher;
    schema.Required("djDesk", &Self::_djDesk)
        .Required("scratchSound", &Self::_scratchSound)
        .Field("pitchChangeSpeed", &Self::_pitchChangeSpeed)
        .Required("leftDisk", &Self::_leftDisk)
        .Required("rightDisk", &Self::_rightDisk)
        .Field("deltaRotateMultiplier", &Self::_deltaRotateMultiplier)
        .Required("pitchController", &Self::_pitchController);
}

void AudioScratcher::Inject(Container& services) { services.Fill(_persistentUpdateService, _audioManager); }

float AudioScratcher::ActualPitch() const { return _pitchController->CurrentPitch(); }

void AudioScratcher::OnActivateObject() {
    // Both Start and an activation come here, and the flag keeps the second from registering the
    // update twice.
    if (_isUpdateRegistered) return;
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &AudioScratcher::OnRegularUpdate},
                                             _updateHandle, false);
    _isUpdateRegistered = true;
}

void AudioScratcher::OnDeactivateObject() {
    if (!_isUpdateRegistered) return;
    _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
    _isUpdateRegistered = false;
}

void AudioScratcher::StopScratchSound() {
    // The handle is emptied before the sound is stopped, so IsScratching() is false from then on.
    if (_scratchHandle) std::exchange(_scratchHandle, nullptr)->Stop();
}

void AudioScratcher::OnRegularUpdate(float deltaTime) {
    if (!_djDesk->IsPlaying()) return StopScratchSound();
    // Repeat brings the angle into one turn and GetRealAngle makes it signed: 350 becomes -10.
    const float leftAngle = GetRealAngle(Repeat(_leftDisk->LocalEulerAngles().y, 360));
    const float rightAngle = GetRealAngle(Repeat(_rightDisk->LocalEulerAngles().y, 360));
    // The left amount keeps its sign, as it bends either way, and is held within 1. The right one
    // is a size only: 3 degrees in either direction give 0.3.
    const float left = Clamp(AngleStep(_leftDiskRotY, leftAngle) * _deltaRotateMultiplier, -1, 1);
    const float rightAmount = _deltaRotateMultiplier * std::abs(AngleStep(_rightDiskRotY, rightAngle));
    // Stored only after both steps are measured, so the next tick measures from here.
    _leftDiskRotY = leftAngle;
    _rightDiskRotY = rightAngle;
    const float bend = std::abs(left) < BendDeadZone ? 0.0f : left;
    if (left + rightAmount != 0) _onPlayerPerformed(PerformanceType::Positive);
    UpdateScratchSound(rightAmount, deltaTime);
    UpdateScratchPitch(bend, deltaTime);
}

void AudioScratcher::UpdateScratchSound(float rotationAmount, float deltaTime) {
    if (rotationAmount > ScratchRotationThreshold) {
        _scratchIdleSeconds = 0;
        // A scratch that outlasts its sound starts it anew; one that still sounds only has its
        // volume changed.
        if (!_scratchHandle || !_scratchHandle->IsPlaying())
            _scratchHandle = _audioManager->PlaySound(_scratchSound, Owner());
        if (_scratchHandle) _scratchHandle->SetVolume(Clamp01(rotationAmount));
    } else if (_scratchHandle) {
        // A short halt, as when the hand changes direction, does not cut the sound; it ends after
        // a quarter of a second without enough movement.
        _scratchIdleSeconds += deltaTime;
        if (_scratchIdleSeconds >= ScratchIdleStopSeconds) StopScratchSound();
    }
}

void AudioScratcher::UpdateScratchPitch(float roughRotation, float deltaTime) {
    const float base = ActualPitch();
    if (roughRotation != 0) {
        _isBendingPitch = true;
    } else if (!_isBendingPitch) {
        // With no bend under way the desk is left alone, so the knob's pitch stands. Following the
        // base here makes the next bend begin from it.
        _appliedPitch = base;
        return;
    }
    // BackPitch is negative, so a positive turn slows the music: a base of 1 and a turn of 0.25
    // aim at 0.5.
    const float target = base + BackPitch * roughRotation;
    // The share grows with the tick's length: at 0.1, a sixtieth of a second covers a tenth of the
    // way and a thirtieth covers a fifth. The clamp keeps a long tick from overshooting.
    _appliedPitch = Lerp(_appliedPitch, target, Clamp01(_pitchChangeSpeed * deltaTime * 60));
    // The glide only ever nears the base, so the last hundredth is jumped to end the bend. The
    // call below still hands the desk the exact base.
    if (roughRotation == 0 && std::abs(_appliedPitch - base) < PitchRecoveryEpsilon) {
        _appliedPitch = base;
        _isBendingPitch = false;
    }
    // A full turn aims at -1 from a base of 1; only the value sent is held at the minimum, not the
    // glide itself.
    _djDesk->SetPitch(std::max(_appliedPitch, MinScratchPitch));
}

}  // namespace fernwick

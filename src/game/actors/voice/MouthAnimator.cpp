/*
 * Turns the levels of a voice, or an openness set from outside, into the x rotation of a jaw bone.
 * MoveMouth eases currentAngle itself, while SetOpenness leaves a target for the late step to ease
 * towards. LateUpdateStep then adds the shake and writes the bone, and stays registered as long as
 * either source needs it. The outside drive has precedence, and open angles are negative.
 */
#include "game/actors/voice/MouthAnimator.h"

#include "engine/base/Noise.h"
#include "engine/scene/Time.h"
#include "game/core/update/PersistentUpdateService.h"

namespace fernwick {

void MouthAnimator::Describe(Schema<MouthAnimator>& schema) {
    using M = MouthAnimator;
    schema.Field("jawBone", &M::jawBone).Field("minAngle", &M::minAngle).Field("maxAngle", &M::maxAngle);
    schema.Field("maxRMSValue", &M::maxRMSValue).Field("rmsSmoothingFactor", &M::rmsSmoothingFactor);
    schema.Field("startingAngle", &M::startingAngle).Field("mouthCloseOpenSpeed", &M::mouthCloseOpenSpeed);
    schema.Field("sinSpeed", &M::sinSpeed).Field("sustainedVoiceThreshold", &M::sustainedVoiceThreshold);
    schema.Field("sustainedVoiceDuration", &M::sustainedVoiceDuration).Field("jitterAmplitude", &M::jitterAmplitude);
    schema.Field("jitterSpeed", &M::jitterSpeed).Field("jitterFadeInDuration", &M::jitterFadeInDuration);
    schema.Field("angleSmoothingSpeed", &M::angleSmoothingSpeed);
    schema.Field("externalDriveSmoothingSpeed", &M::externalDriveSmoothingSpeed);
}

void MouthAnimator::Inject(Container& services) { services.Fill(_persistentUpdateService); }

void MouthAnimator::Activate(VoiceAction subscribe, VoiceAction unsubscribe) {
    if (!subscribe) return;
    // The old voice has to go first: there is one handler and one unsubscribe slot, and
    // overwriting them would leave the old voice with no way to be unsubscribed.
    if (_activatedDrive) Deactivate();
    StartLate();
    _activatedDrive = true;
    _voiceHandler = [this](float level) { MoveMouth(level); };
    _storedUnsubscribe = std::move(unsubscribe);
    subscribe(_voiceHandler);
}

void MouthAnimator::Deactivate() {
    if (!_voiceHandler) return;
    _activatedDrive = false;
    if (!_externalDriveActive) StopLate();
    if (_storedUnsubscribe) _storedUnsubscribe(_voiceHandler);
    _voiceHandler = nullptr;
    _storedUnsubscribe = nullptr;
}

void MouthAnimator::MoveMouth(float voiceValue) {
    if (_externalDriveActive) return;
    const float dt = Time::DeltaTime();
    latestVoiceValue = voiceValue;
    const bool sounding = voiceValue > 0.01f;
    // At the default speed of 10 the influence takes a tenth of a second from 0 to 1, and as long
    // back.
    mouthOpenInfluence = Clamp01(mouthOpenInfluence + (sounding ? dt : -dt) * mouthCloseOpenSpeed);
    smoothedRMS += (voiceValue - smoothedRMS) * Clamp01(rmsSmoothingFactor);
    sinTime += dt * sinSpeed;
    const float wave = std::cos(sinTime * Pi);
    sinInfluence = wave * wave;
    // By the defaults, a smoothed level of 0.04 with the wave at 1 gives 0.04 / 0.08 = 0.5, so a
    // target of 5 degrees, approached as -5.
    const float level = maxRMSValue > 0 ? Clamp01(smoothedRMS / maxRMSValue * sinInfluence) : 0;
    const float target = Clamp(Lerp(minAngle, maxAngle, level), Min(minAngle, maxAngle), Max(minAngle, maxAngle));
    // Only opening is slowed by the influence. In silence it falls to 0, and would freeze the jaw
    // half open if it scaled the closing too.
    const float rate = sounding ? dt * angleSmoothingSpeed * mouthOpenInfluence : dt * angleSmoothingSpeed;
    currentAngle = Lerp(currentAngle, -target, Clamp01(rate));
    if (std::abs(currentAngle) < 0.05f && mouthOpenInfluence <= 0) currentAngle = 0;
}

void MouthAnimator::SetOpenness(float openness01) {
    _externalDriveActive = true;
    const float openness = Clamp01(openness01);
    StartLate();
    // The late step measures held notes by this value, so an openness kept above the threshold
    // shakes the jaw as well.
    latestVoiceValue = openness;
    _externalTargetAngle = -Lerp(minAngle, maxAngle, openness);
}

void MouthAnimator::ReleaseExternalDrive() {
    if (!_externalDriveActive) return;
    _externalDriveActive = false;
    if (_activatedDrive) return;
    // With no voice to take over, the jaw is shut here at once, because after StopLate no step
    // would write it again.
    currentAngle = sustainedTime = jitterStrength = 0;
    ApplyJaw(0);
    StopLate();
}

void MouthAnimator::ApplyJaw(float displayedAngle) {
    if (!jawBone) return;
    const Vec3 euler = ToEuler(jawBone->LocalRotation());
    jawBone->SetLocalRotation(Euler(startingAngle + displayedAngle, euler.y, euler.z));
}

void MouthAnimator::StartLate() {
    if (_lateRunning || !_persistentUpdateService) return;
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Late, {this, &MouthAnimator::LateUpdateStep},
                                             _lateUpdateHandle, true);
    _lateRunning = true;
}

void MouthAnimator::StopLate() {
    if (!_lateRunning) return;
    if (_persistentUpdateService) _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Late, _lateUpdateHandle);
    _lateRunning = false;
}

void MouthAnimator::LateUpdateStep(float) {
    const float dt = Time::DeltaTime();
    if (_externalDriveActive) {
        const float k = externalDriveSmoothingSpeed > 0 ? DampFactor(externalDriveSmoothingSpeed, dt) : 1;
        currentAngle = Lerp(currentAngle, _externalTargetAngle, Clamp01(k));
    }
    // A single frame at or below the threshold starts the count again.
    sustainedTime = latestVoiceValue > sustainedVoiceThreshold ? sustainedTime + dt : 0;
    const float jitterTarget = sustainedTime > sustainedVoiceDuration ? 1.0f : 0.0f;
    jitterStrength =
        jitterFadeInDuration > 0 ? MoveTowards(jitterStrength, jitterTarget, dt / jitterFadeInDuration) : jitterTarget;
    jitterPerlinTime += dt * jitterSpeed;
    const float n = PerlinNoise(jitterPerlinTime, 0);
    // The shake goes into the written angle only, so it never builds up in currentAngle.
    ApplyJaw(currentAngle + (2 * n - 1) * jitterAmplitude * jitterStrength);
}

}  // namespace fernwick

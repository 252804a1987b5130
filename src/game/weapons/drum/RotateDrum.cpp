/*
 * Reads the drum's turning speed at each update and drives a whirlwind, a looping sound and the
 * OnUpdateRotation event from it. The whirlwind and the sound each remember whether they are on,
 * so that the step can ask for them again and again while they start once. Taking hold of the drum
 * starts a record of its motion, and letting go turns the fastest recorded spin into a torque.
 * Disabling or deactivating it ends the updates.
 */
#include "game/weapons/drum/RotateDrum.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/render/material/Material.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/scene/Tweens.h"
#include "game/core/speed/PhysicVelocityHistory.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/grab/grips/GripBase.h"
#include "game/grab/pickups/Pickup.h"

namespace fernwick {
namespace {

const PropertyId AlphaMultiplierProp("_AlphaMultiplier");
/// Radians a second above which it turns audibly.
constexpr float RotateSoundThreshold = 0.1f;
/// Seconds that the whirlwind takes to come and to go.
constexpr float TornadoFade = 0.5f;

}  // namespace

void RotateDrum::Describe(Schema<RotateDrum>& schema) {
    using Self = RotateDrum;
    schema.Field("ungrabForceMultiplier", &Self::ungrabForceMultiplier)
        .Field("createTornado", &Self::createTornado)
        .Field("tornadoFx", &Self::tornadoFx)
        .Field("mainPartTorndado", &Self::mainPartTorndado)
        .Field("groundPartTornado", &Self::groundPartTornado)
        .Field("activateTornadoThreshold", &Self::activateTornadoThreshold)
        .Field("deactivateTornadoThreshold", &Self::deactivateTornadoThreshold)
        .Field("tornadoSound", &Self::tornadoSound)
        .Field("rotateSound", &Self::rotateSound)
        .Field("rotateSoundPitchMin", &Self::rotateSoundPitchMin)
        .Field("rotateSoundPitchMax", &Self::rotateSoundPitchMax)
        .Field("rotateSoundVolumeMin", &Self::rotateSoundVolumeMin)
        .Field("rotateSoundVolumeMax", &Self::rotateSoundVolumeMax)
        .Required("pickup", &Self::_pickup);
}

void RotateDrum::Inject(Container& services) { services.Fill(_audioManager, _persistentUpdateService); }

void RotateDrum::Awake() {
    _body = _pickup->GetArticulationBody();
    // Without a body the drum goes on working, but UpdateStep takes its speed as 0 and letting go
    // gives no push.
    if (!_body) Log::Error("{}: the drum's pickup has no joint to turn on", Owner().Path());
    _physicVelocityHistory = GetComponent<PhysicVelocityHistory>();
    if (!createTornado || !tornadoFx) return;
    tornadoFx->Owner().SetActive(false);
    tornadoFx->Stop();
    // Inactive objects are included because the effect was switched off just above; its renderers
    // would be missed otherwise.
    tornadoRenderers = tornadoFx->GetComponentsInChildren<Renderer>(Inactive::Include);
}

void RotateDrum::Start() {
    for (const Ref<Renderer>& renderer : tornadoRenderers) {
        for (const Asset<Material>& material : renderer->SharedMaterials()) {
            // A material shared by several renderers is listed once, so each fade step writes to
            // it once.
            if (material && std::ranges::find(tornadoMaterials, material) == tornadoMaterials.end())
                tornadoMaterials.push_back(material);
        }
    }
    UpdateFxAlpha(0);
    SetUpdateRegistered(true);
}

void RotateDrum::OnEnable() {
    ListenWhileEnabled(_pickup, &Pickup::OnGrabbed, &RotateDrum::OnGrabbed);
    ListenWhileEnabled(_pickup, &Pickup::OnUngrabbed, &RotateDrum::OnUngrabbed);
}

void RotateDrum::OnDisable() {
    SetUpdateRegistered(false);
    // With the updates gone, UpdateStep can no longer end the loops, so they are stopped here.
    TryStopRotateSound();
    TryStopTorandoSound();
}

void RotateDrum::OnDestroy() {
    // The fade goes first, as it would otherwise write its own value over the one set below.
    tornadoTweener.Kill();
    // The whirlwind's material is shared: leave it as it was made.
    UpdateFxAlpha(1);
}

void RotateDrum::OnActivateObject() { SetUpdateRegistered(true); }
void RotateDrum::OnDeactivateObject() { SetUpdateRegistered(false); }

void RotateDrum::SetUpdateRegistered(bool registered) {
    // Asking for the state it is already in does nothing, so Start and OnActivateObject may both
    // register. Without the service the flag is left as it is.
    if (!_persistentUpdateService || std::exchange(_isUpdateRegistered, registered) == registered) return;
    if (registered)
        _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &RotateDrum::UpdateStep},
                                                 _updateHandle, false);
    else
        _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
}

Vec2 RotateDrum::RotateSoundAt(float speed, Vec2 pitchRange, Vec2 volumeRange) {
    // The share reaches 1 at 10 radians a second and stays there. A speed of 5 gives 0.5, so a
    // pitch range of 0.8 to 1.2 yields 1.0. The result holds the pitch in x and the volume in y.
    const float k = Min(speed * 0.1f, 1.0f);
    return {pitchRange.x + k * (pitchRange.y - pitchRange.x), volumeRange.x + k * (volumeRange.y - volumeRange.x)};
}

void RotateDrum::UpdateStep(float) {
    const float speed = _body ? Length(_body->AngularVelocity()) : 0;
    // Starting at 8 and ending at 5, for example, a speed of 6 leaves the whirlwind as it is, on
    // or off.
    if (createTornado) {
        // Apart, the two thresholds keep it from flickering on and off about one speed.
        if (isTornadoCreated && speed < deactivateTornadoThreshold)
            DeactivateTornado();
        else if (!isTornadoCreated && speed >= activateTornadoThreshold)
            ActivateTornado();
    }
    if (speed > RotateSoundThreshold) {
        TryToPlayRotateSound();
        if (_isPlayingRotateSound && _rotateAudioSource) {
            const Vec2 sound = RotateSoundAt(speed, {rotateSoundPitchMin, rotateSoundPitchMax},
                                             {rotateSoundVolumeMin, rotateSoundVolumeMax});
            _rotateAudioSource->SetPitch(sound.x);
            _rotateAudioSource->SetVolume(sound.y);
        }
    } else {
        TryStopRotateSound();
    }
    OnUpdateRotation(speed);
}

void RotateDrum::ActivateTornado() {
    isTornadoCreated = true;
    // A fade-out still under way would hide the effect on completing, though it has just been
    // started again.
    tornadoTweener.Kill();
    if (tornadoFx) {
        // The object has to be active before the particles are told to play.
        tornadoFx->Owner().SetActive(true);
        tornadoFx->Play();
    }
    FadeTornado(1, false);
    TryToPlayTorandoSound();
}

void RotateDrum::DeactivateTornado() {
    isTornadoCreated = false;
    tornadoTweener.Kill();
    // The object itself stays active until the fade has ended, or the whirlwind would vanish at
    // once instead of fading.
    if (tornadoFx) tornadoFx->Stop();
    FadeTornado(0, true);
    TryStopTorandoSound();
}

// From wherever the last fade left it, so that one coming back while it goes continues without a jump.
void RotateDrum::FadeTornado(float to, bool thenHide) {
    // The time is the same from any starting value: going from 0.4 to 0 takes half a second, just
    // as going from 1 does. Each step is stored, which gives the next fade its start.
    tornadoTweener = Tweens::Value(this, tornadoTweenerStep, to, TornadoFade, [this](float step) {
        tornadoTweenerStep = step;
        UpdateFxAlpha(step);
    });
    if (!thenHide) return;
    tornadoTweener.OnComplete([this] {
        if (!tornadoFx) return;
        tornadoFx->Stop();
        tornadoFx->Owner().SetActive(false);
    });
}

void RotateDrum::UpdateFxAlpha(float alphaStep) {
    // These are the shared materials, so anything else drawn with them changes as well.
    for (const Asset<Material>& material : tornadoMaterials) material->SetFloat(AlphaMultiplierProp, alphaStep);
}

void RotateDrum::TryToPlayRotateSound() { StartLoop(rotateSound, _rotateAudioSource, _isPlayingRotateSound); }
void RotateDrum::TryStopRotateSound() { StopLoop(_rotateAudioSource, _isPlayingRotateSound); }
void RotateDrum::TryToPlayTorandoSound() { StartLoop(tornadoSound, _tornadoAudioSource, _isPlayingTornadoSound); }
void RotateDrum::TryStopTorandoSound() { StopLoop(_tornadoAudioSource, _isPlayingTornadoSound); }

void RotateDrum::StartLoop(const Asset<Sound>& sound, PlayingSound& source, bool& playing) {
    if (playing || !_audioManager) return;
    source = _audioManager->PlaySound(sound, Owner());
    // When no source comes back the flag stays false, and the next call tries again; for the
    // turning sound that is the next update above the threshold.
    playing = source != nullptr;
}

void RotateDrum::StopLoop(PlayingSound& source, bool& playing) {
    if (!playing) return;
    if (source) source->Stop();
    // The source is let go along with the flag, so that the next start does not set pitch or
    // volume on an old one.
    source = nullptr;
    playing = false;
}

void RotateDrum::OnGrabbed(GripBase&, HandType) {
    // Only the motion while the drum is held is recorded, so a push never comes from its free
    // turning.
    if (_physicVelocityHistory) _physicVelocityHistory->Activate();
}

// The hand slows as it lets go, so the push comes from the fastest turn that was recorded.
void RotateDrum::OnUngrabbed(GripBase&) {
    if (!_physicVelocityHistory || !_body) return;
    // The record is closed before it is read, so Deactivate must leave the recorded data in place.
    _physicVelocityHistory->Deactivate();
    const Vec3 spin = _physicVelocityHistory->FastestPhysicData().physicAngularVelocity;
    Log::Info("RES SPEED = {}", spin);
    // A spin of 3 about one axis and a multiplier of 20 give a torque of 60 about that axis. In
    // force mode it acts over a physics step, so the speed gained also depends on the step's
    // length and the drum's inertia.
    _body->AddTorque(spin * ungrabForceMultiplier, ForceMode::Force);
}

}  // namespace fernwick

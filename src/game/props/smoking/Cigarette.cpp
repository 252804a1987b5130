/*
 * Burns a cigarette down tick by tick and keeps its look, sound, collider and puffs in step.
 * FireUp raises _inProgress; UpdateStep, registered while the component is enabled, then moves
 * _progress towards 1 and hands over to BurnOut. The mouth calls and the socket events start
 * DelayedPuffing, which switches _isPuffing on and off, and UpdateStep reads that flag to burn
 * faster and glow brighter. Awake must run before these, since it takes the materials and rest
 * positions they work with.
 */
#include "game/props/smoking/Cigarette.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/material/Material.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/scene/Tweens.h"
#include "game/core/sound/IAudioService.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/sockets/Socketable.h"
#include "game/spatial/activity/ObjectActivityController.h"

namespace fernwick {
namespace {

const PropertyId ClipYId("_ClipY");
const PropertyId EmissionColorId("_EmissionColor");
const PropertyId SmokePuffId("_SmokePuff");
constexpr float FadeOutDuration = 0.3f;  ///< Seconds for the glow to die once it has burnt down.

}  // namespace

void Cigarette::Describe(Schema<Cigarette>& schema) {
    schema.Field("socketable", &Cigarette::_socketable)
        .Required("collider", &Cigarette::_collider)
        .Required("filterBeginPoint", &Cigarette::_filterBeginPoint)
        .Required("beginPoint", &Cigarette::_beginPoint)
        .Required("endPoint", &Cigarette::_endPoint)
        .Required("tabakTransform", &Cigarette::_tabakTransform)
        .Field("tabakMoveOffset", &Cigarette::_tabakMoveOffset)
        .Required("tabakRenderer", &Cigarette::_tabakRenderer)
        .Required("paperMesh", &Cigarette::_paperMesh)
        .Field("duration", &Cigarette::_duration)
        .Field("smokePuffTabakColor", &Cigarette::_smokePuffTabakColor)
        .Required("smokeFx", &Cigarette::_smokeFx)
        .Required("smokeAshFx", &Cigarette::_smokeAshFx)
        .Field("puffFireFx", &Cigarette::_puffFireFx)
        .Field("fireUpOnStart", &Cigarette::_fireUpOnStart)
        .Field("minSmokePuffValue", &Cigarette::_minSmokePuffValue)
        .Field("puffProgressMultiplier", &Cigarette::_puffProgressMultiplier)
        .Field("puffDuration", &Cigarette::_puffDuration)
        .Field("puffInterval", &Cigarette::_puffInterval)
        .Field("smokePuffIncreaseSpeed", &Cigarette::_smokePuffIncreaseSpeed)
        .Field("strength", &Cigarette::_strength)
        .Field("smokeSound", &Cigarette::_smokeSound);
}

void Cigarette::Inject(Container& services) { services.Fill(_audioManager, _persistentUpdateService); }

void Cigarette::Awake() {
    _pickup = GetComponent<Pickup>();
    if (!_socketable) _socketable = GetComponent<Socketable>();
    _filterBeginPosition = _filterBeginPoint->LocalPosition();
    _beginPosition = _beginPoint->LocalPosition();
    _endPosition = _endPoint->LocalPosition();

    _material = _paperMesh->OwnMaterial();
    _tabakMaterial = _tabakRenderer->OwnMaterial();
    _tabakMaterial->SetColor(EmissionColorId, Color::Clear);

    // Nothing rises from an unlit one: the smoke starts with the burning.
    _smokeFx.Initialize();
    _smokeFx.UpdateFade(0);
    _smokeAshFx.Initialize();
    _smokeAshFx.UpdateRate(0);
    if (_puffFireFx) _startPuffFireFxScale = _puffFireFx->Owner().LocalScale();
    _rigidbody = GetComponent<RigidBody>();
    _objectActivityController = GetComponent<ObjectActivityController>();
}

void Cigarette::Start() {
    if (_fireUpOnStart) FireUp();
}

void Cigarette::OnEnable() {
    if (_socketable) {
        ListenWhileEnabled(_socketable, &Socketable::OnAttach, &Cigarette::OnAttach);
        ListenWhileEnabled(_socketable, &Socketable::OnUnattach, &Cigarette::OnUnattach);
    }
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &Cigarette::UpdateStep},
                                             _updateHandle, true);
}

// Disabling puts it out in mid burn but leaves _progress alone, so lighting it again goes on from
// there; only ResetState brings back the full length.
void Cigarette::OnDisable() {
    if (_persistentUpdateService) _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
    TryStopSmokeSound();
    _puffCor.Stop();
    _puffCor = {};
    _isPuffing = false;
    _inMouth = false;
    _inProgress = false;
}

void Cigarette::OnDestroy() { _scaleTweener.Kill(); }

void Cigarette::FireUp() {
    _inProgress = true;
    if (_puffFireFx) _puffFireFx->Play();
}

void Cigarette::FireAffect(float) {
    if (!_inProgress) FireUp();
}

void Cigarette::SetIsPuffing(bool puffing) {
    _isPuffing = puffing;
    if (puffing)
        TryPlaySmokeSound();
    else
        TryStopSmokeSound();
}

// An unlit cigarette makes no sound, even while it is being puffed. The flag is set only when the
// service returns a playing sound, so after a failed start the next puff tries again.
void Cigarette::TryPlaySmokeSound() {
    if (_isPlayingSmokeSound || !_inProgress || !_smokeSound) return;
    _smokeAudioSource = _audioManager->PlaySound(_smokeSound, Owner());
    _isPlayingSmokeSound = static_cast<bool>(_smokeAudioSource);
}

void Cigarette::TryStopSmokeSound() {
    if (!_isPlayingSmokeSound) return;
    if (_smokeAudioSource) _smokeAudioSource->Stop();
    _smokeAudioSource = {};
    _isPlayingSmokeSound = false;
}

void Cigarette::EnterMouth() {
    SetIsPuffing(true);
    _inMouth = true;
    RestartRoutine(_puffCor, DelayedPuffing());
}

void Cigarette::LeaveMouth() {
    SetIsPuffing(false);
    _inMouth = false;
    _puffCor.Stop();
    _puffCor = {};
}

void Cigarette::OnAttach(SocketBase&) {
    _inMouth = true;
    RestartRoutine(_puffCor, DelayedPuffing());
}

void Cigarette::OnUnattach(SocketBase&) { LeaveMouth(); }

void Cigarette::ResetState() {
    SetIsPuffing(false);
    _inMouth = false;
    _inProgress = false;
    _isSmoked = false;
    _smokePuffValue = 0;
    _progress = 0;
    // The fade writes the same two material values that are cleared below, so one still running
    // would paint the old glow over the fresh cigarette.
    _fadeTweener.Kill();
    if (_pickup) {
        _pickup->SetIsGrabbable(true);
        _pickup->SetIsAttractable(true);
    }
    _smokeAshFx.UpdateRate(0);
    _smokeFx.UpdateRate(0);
    _material->SetFloat(SmokePuffId, 0);
    _tabakMaterial->SetColor(EmissionColorId, Color::Clear);
    _material->SetFloat(ClipYId, 0);
    // A fresh one is whole again, collider and all, not the burnt-down butt that the last smoker left.
    PlaceBurntEnd(LerpUnclamped(_beginPosition, _endPosition, TabakFraction(0)));
}

// Stretches the burn that is left after the offset over the whole way of the glowing end. With an
// offset of 0.2, progress 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and anything up to 0.2 gives 0. An
// offset of exactly 1 would divide by zero, so from there on the end stays at the tip.
float Cigarette::TabakFraction(float progress) const {
    if (_tabakMoveOffset >= 1) return 0;
    return Clamp01((progress - _tabakMoveOffset) / (1 - _tabakMoveOffset));
}

// The collider spans from the fixed filter point to the ash, in local coordinates: with the filter
// at 0 and the ash at 8 along its axis, the centre is 4 and the height 8.
void Cigarette::PlaceBurntEnd(Vec3 ashPoint) {
    _tabakTransform->SetLocalPosition(ashPoint);
    _collider->SetCenter((_filterBeginPosition + ashPoint) * 0.5f);
    _collider->SetHeight(glm::distance(_filterBeginPosition, ashPoint));
}

void Cigarette::UpdateStep(float deltaTime) {
    if (!_inProgress) return;
    // A share of the whole burn: with the default 10 seconds, a tick of 0.02 adds 0.002, or 0.004
    // while puffing at the default multiplier of 2.
    float burnStep = deltaTime / _duration;
    const float puffStep = deltaTime * _smokePuffIncreaseSpeed;
    if (_isPuffing) {
        _smokePuffValue += puffStep;
        burnStep *= _puffProgressMultiplier;
        _puffTime += deltaTime;
    } else {
        _smokePuffValue -= puffStep;
    }
    _smokeFx.UpdateRate(1);
    // The smoke thins as the puff grows: a value of 0.4 gives a fade of 0.6, and a full puff is
    // held at the minimum, 0.3 by default, instead of 0.
    _smokeFx.UpdateFade(Clamp(1 - _smokePuffValue, _minSmokePuffValue, 1));
    // Bounding the stored value keeps a long puff from piling up: at the default speed of 5 per
    // second the glow falls from 1 to 0.3 in 0.14 seconds, however long the puff was.
    _smokePuffValue = Clamp(_smokePuffValue, _minSmokePuffValue, 1);
    if (_puffFireFx) _puffFireFx->Owner().SetLocalScale(_startPuffFireFxScale * Clamp01(_smokePuffValue));
    _progress = Clamp01(_progress + burnStep);

    _material->SetFloat(SmokePuffId, _smokePuffValue);
    const float glow = Clamp01(_smokePuffValue);
    const Color tabak = _smokePuffTabakColor;
    _tabakMaterial->SetColor(EmissionColorId, {tabak.r * glow, tabak.g * glow, tabak.b * glow, tabak.a * glow});
    _smokeAshFx.UpdateRate(_smokePuffValue);

    if (_progress >= 1) {
        BurnOut();
        return;
    }

    const Vec3 ashPoint = LerpUnclamped(_beginPosition, _endPosition, TabakFraction(_progress));
    PlaceBurntEnd(ashPoint);
    _material->SetFloat(ClipYId, _progress);
    // The ember goes by the raw progress, as the paper's clip does, so an offset lets it run
    // ahead: at offset 0.2 and progress 0.2 it is a fifth of the way along while the glowing end
    // has yet to move.
    if (_puffFireFx) _puffFireFx->Owner().SetLocalPosition(LerpUnclamped(_beginPosition, _endPosition, _progress));
    _smokeFx.Owner().SetLocalPosition(ashPoint);
}

void Cigarette::BurnOut() {
    // With this cleared, UpdateStep no longer writes the glow and leaves both materials to the
    // fade.
    _inProgress = false;
    _isSmoked = true;
    if (_puffFireFx) {
        _scaleTweener.Kill();
        _scaleTweener = Tweens::Scale(_puffFireFx->Owner(), 0.f, FadeOutDuration);
    }
    _fadeFromGlow = _tabakMaterial->GetColor(EmissionColorId);
    _fadeFromPuff = _material->GetFloat(SmokePuffId);
    _fadeTweener.Kill();
    // The fade reads where it starts from the cigarette, whose tween it is, so that it takes no new memory.
    _fadeTweener = Tweens::Custom(this, FadeOutDuration, [this](float t) {
        _tabakMaterial->SetColor(EmissionColorId, Lerp(_fadeFromGlow, Color::Clear, t));
        _material->SetFloat(SmokePuffId, Lerp(_fadeFromPuff, 0, t));
    });
    _smokeFx.UpdateFade(0);
    _smokeFx.UpdateRate(0);
    _smokeAshFx.UpdateRate(0);
    SetIsPuffing(false);
    // Raised once the burning state is settled, because a listener may call straight back: the
    // adapter ends the use from here, which takes the cigarette out of the mouth.
    OnSmoked(_puffTime);
    _puffTime = 0;
}

// Each round is a puff and a pause, one second each by default. Only lit ticks add to _puffTime,
// so a full puff reports about 1. With an unlit cigarette the rounds run on silently and report
// nothing.
Routine Cigarette::DelayedPuffing() {
    while (true) {
        if (!_inMouth) {
            if (_isPuffing) {
                OnAfterPuff(*this, _puffTime);
                _puffTime = 0;
                SetIsPuffing(false);
            }
            co_return;
        }
        SetIsPuffing(true);
        co_await Seconds(_puffDuration);
        SetIsPuffing(false);
        // A puff during which it burnt out is not reported here, as BurnOut has already passed its
        // seconds to OnSmoked.
        if (_inProgress) OnAfterPuff(*this, _puffTime);
        _puffTime = 0;
        co_await Seconds(_puffInterval);
    }
}

}  // namespace fernwick

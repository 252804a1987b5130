/*
 * Runs a beam weapon while its button is held: a charge drains, a line is drawn from the muzzle,
 * and a looping sound and particles go with it. The regular update moves the charge and the muzzle
 * end of the line; the fixed update lets the concrete gun cast and set both ends through SetBeam.
 * Both act on the pressed and restoring flags, and the beam runs only with the first set and the
 * second clear. The freeze gun at the end supplies one such cast.
 */
#include "game/weapons/guns/BeamGun.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/material/Material.h"
#include "engine/render/renderers/LineRenderer.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/scene/Time.h"
#include "game/core/sound/IAudioService.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/player/camera/PlayerCamera.h"
#include "game/player/damage/GunHit.h"

namespace fernwick {

namespace {
const PropertyId TileProperty("_MainTex_ST");
const PropertyId FillProperty("_Fill");
// Serves both as the reach of the aim ray and as the length drawn when nothing is hit.
constexpr float KreoRayDistance = 30;  ///< Metres.
constexpr float ScrollSpeed = 4;       ///< Of the beam's pattern, in its lengths a second.
}  // namespace

void BeamGun::Describe(Schema<BeamGun>& schema) {
    schema.Required("rayLine", &BeamGun::_rayLine)
        .Field("hitVFX", &BeamGun::_hitVFX)
        .Field("shotEffect", &BeamGun::_shotEffect)
        .Required("shootOrigin", &BeamGun::_shootOrigin)
        .Required("hitLayerMask", &BeamGun::_hitLayerMask)
        .Field("hitDefaultImpulse", &BeamGun::_hitDefaultImpulse)
        .Field("hitActorImpulse", &BeamGun::_hitActorImpulse)
        .Field("restoreCapacitySpeed", &BeamGun::_restoreCapacitySpeed)
        .Field("loseCapacitySpeed", &BeamGun::_loseCapacitySpeed)
        .Field("indicatorRenderer", &BeamGun::_indicatorRenderer)
        .Field("damage", &BeamGun::_damage)
        .Field("emissionLoopSound", &BeamGun::_emissionLoopSound);
}

void BeamGun::Inject(Container& services) {
    services.Fill(_persistentUpdateService, _audioManager);
    // May come back empty, in which case FixedTick casts nothing.
    _playerCamera = services.TryResolve<PlayerCamera>();
}

void BeamGun::Awake() {
    _rayMaterial = _rayLine->OwnMaterial();
    if (_indicatorRenderer) _indicatorMaterial = _indicatorRenderer->OwnMaterial();
}

void BeamGun::Start() {
    ShowCharge();
    DisableShoot();
}

void BeamGun::OnEnable() {
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Fixed, {this, &BeamGun::FixedTick},
                                             _fixedUpdateHandle, true);
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &BeamGun::Tick}, _updateHandle,
                                             true);
}

void BeamGun::OnDisable() {
    // The club may be closing, its services gone before its props.
    if (_persistentUpdateService) {
        _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Fixed, _fixedUpdateHandle);
        _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
    }
    if (_emissionLoopAudioSource) _emissionLoopAudioSource->Stop();
    // EnableShoot starts the loop only when this is null, so a stopped sound left here would keep
    // the next beam silent.
    _emissionLoopAudioSource = nullptr;
    _isPressed = _isRestoring = false;
}

void BeamGun::OnPressed() {
    _isPressed = true;
    // While restoring, the press is only remembered; Tick lights the beam once the charge is full.
    if (!_isRestoring) EnableShoot();
}

void BeamGun::OnUnpressed() {
    _isPressed = false;
    DisableShoot();
}

bool BeamGun::IsBeamOn() const { return _rayLine->IsEnabled(); }

void BeamGun::EnableShoot() {
    _rayLine->SetEnabled(true);
    // Both ends start at the muzzle, so the beam has no length until the first cast places its far
    // end.
    _beamPoints.assign({_shootOrigin->Position(), _shootOrigin->Position()});
    _rayLine->SetPositions(_beamPoints);
    if (_shotEffect) _shotEffect->Play();
    if (!_emissionLoopAudioSource && _emissionLoopSound)
        _emissionLoopAudioSource = _audioManager->PlaySound(_emissionLoopSound, _shootOrigin);
}

void BeamGun::DisableShoot() {
    if (_shotEffect) _shotEffect->Stop();
    _rayLine->SetEnabled(false);
    // Empty points tell Tick that there is no line to move.
    _beamPoints.clear();
    StopEffects();
    if (_emissionLoopAudioSource) _emissionLoopAudioSource->Stop();
    _emissionLoopAudioSource = nullptr;
}

// DisableShoot calls this whenever it turns the beam off, so a gun with more effects can override
// it to end them too.
void BeamGun::StopEffects() { StopFx(_hitVFX.Get()); }

void BeamGun::StopFx(ParticleSystem* fx) {
    if (fx && fx->IsEmitting()) fx->Stop();
}

void BeamGun::PlayHitFx(ParticleSystem* fx, Vec3 point) {
    if (!fx) return;
    fx->Owner().SetPosition(point);
    // The effect faces back against the muzzle's direction, whatever the slope of the surface.
    fx->Owner().SetRotation(LookRotation(-_shootOrigin->Forward()));
    if (!fx->IsEmitting()) fx->Play();
}

void BeamGun::ShowCharge() {
    if (_indicatorMaterial) _indicatorMaterial->SetFloat(FillProperty, _shootCapacity);
}

void BeamGun::Tick(float deltaTime) {
    // A released gun refills from wherever it stands and can fire again at once; only an emptied
    // one must wait for full. At a restore speed of 1, a charge of 0.4 takes 0.6 seconds.
    if (!_isPressed || _isRestoring) {
        _shootCapacity = Clamp(_shootCapacity + _restoreCapacitySpeed * deltaTime, 0.0f, 1.0f);
        ShowCharge();
        // Clamp stops at exactly 1, so this test is sure to be met as long as the restore speed is
        // positive.
        if (_shootCapacity >= 1 && _isRestoring) {
            _isRestoring = false;
            if (_isPressed) EnableShoot();
        }
        return;
    }
    _shootCapacity = Clamp(_shootCapacity - _loseCapacitySpeed * deltaTime, 0.0f, 1.0f);
    ShowCharge();
    if (_shootCapacity <= 0) {
        // The pressed flag stays set, which is how the beam returns by itself under a held button.
        _isRestoring = true;
        DisableShoot();
    }
    if (!_beamPoints.empty()) {
        // Only the near end follows the muzzle here; the far end keeps the place the last physics
        // step gave it.
        _beamPoints[0] = _shootOrigin->Position();
        _rayLine->SetPositions(_beamPoints);
    }
    _xOffset -= ScrollSpeed * Time::DeltaTime();
    // The last two components are the texture's offset, so a frame of 0.02 seconds slides the
    // pattern by 0.08.
    _rayMaterial->SetVector(TileProperty, {1, 1, _xOffset, 0});
}

void BeamGun::FixedTick(float) {
    if (!_isPressed || _isRestoring || !_playerCamera) return;
    CastBeam();
}

void BeamGun::SetBeam(std::span<const Vec3> points) {
    _beamPoints.assign(points.begin(), points.end());
    _rayLine->SetPositions(_beamPoints);
}

void KreoGun::Describe(Schema<KreoGun>& schema) { schema.Extends<BeamGun>(); }

void KreoGun::CastBeam() {
    const Vec3 muzzle = _shootOrigin->Position();
    const Vec3 forward = _shootOrigin->Forward();
    // Aim is taken from the middle of the screen, while the line and the push start from the
    // muzzle and its direction.
    const std::optional<RaycastHit> hit =
        GunHit::AimAlong(_playerCamera->ScreenCenterToRay(), KreoRayDistance, {_hitLayerMask});
    if (!hit) {
        SetBeam(std::array{muzzle, muzzle + forward * KreoRayDistance});
        StopFx(_hitVFX.Get());
        return;
    }
    // Guests and everything else alike hear of it with the same force; what has no ear for it is pushed, unless
    // it is the capsule that walks a guest about.
    if (!GunHit::AffectReceivers(*this, *hit, _hitDefaultImpulse, forward))
        GunHit::Push(*hit, forward * _hitDefaultImpulse);
    PlayHitFx(_hitVFX.Get(), hit->point);
    SetBeam(std::array{muzzle, hit->point});
}

}  // namespace fernwick

/*
 * Runs a patch from whole to scraped and back. DisconnectAll knocks the pieces off, and each one's
 * OnDisconnect leads to OnDisconnectPart, which plays the effects, raises the patch's events and
 * finds out whether that was the last piece. ResetState undoes all of it, from the base's scale to
 * the ignored collisions. The frame update serves only the pause between two sounds and is
 * registered just for that time.
 */
#include "game/messes/scraper/ScrapperCleanablesContainer.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Tweens.h"
#include "game/core/sound/IAudioService.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/grab/pickups/Pickup.h"
#include "game/messes/scraper/ScrapperCleanable.h"
#include "game/painting/vacuum/VacuumableObject.h"
#include "game/pooling/effects/ObjectPooler.h"
#include "game/pooling/effects/ParticlesPool.h"

namespace fernwick {

using Self = ScrapperCleanablesContainer;

namespace {
constexpr float ShrinkDuration = 0.25f;  ///< Seconds in which the base goes once the patch is scraped.
}  // namespace

void ScrapperCleanablesContainer::Describe(Schema<ScrapperCleanablesContainer>& schema) {
    schema.Field("pickup", &Self::_pickup)
        .Field("base", &Self::_base)
        .Field("particleSystem", &Self::_particleSystem)
        .Field("connectSound", &Self::_connectSound)
        .Field("hintOffset", &Self::_hintOffset)
        .Field("incomeType", &Self::_incomeType)
        .Required("hintPoint", &Self::_hintPoint)
        .Field("soundDelay", &Self::_soundDelay)
        .Field("unconnectFxPoolType", &Self::_unconnectFxPoolType);
}

void ScrapperCleanablesContainer::Inject(Container& services) {
    services.Fill(_audioManager, _persistentUpdateService);
    _objectPooler = services.TryResolve<ObjectPooler>();
}

void ScrapperCleanablesContainer::Awake() {
    if (!GetComponent<DistanceCheckAgent>())
        throw std::invalid_argument(Owner().Path() + " is a patch without a distance agent");
    _scrapperCleanables = GetComponentsInChildren<ScrapperCleanable>();
    _colliders = GetComponentsInChildren<Collider>();
    if (!_base && _pickup) _base = Ref(_pickup->Owner());
    // Remembered because the shrinking takes the scale to zero, and ResetState needs the original.
    if (_base) _baseScale = _base->LocalScale();
    // On a wall or under a table the marker stands off it, where the hint point is; on a floor it floats above.
    const float up = Dot(Vector::Up, _hintPoint->Rotation() * Vector::Up);
    if (up * up < 0.3f) _hintPointOffset = _hintPoint->Position() - Owner().Position();
}

void ScrapperCleanablesContainer::Start() {
    // The default pool type stands for no puff at all; the pool then stays null, which
    // OnDisconnectPart checks.
    if (_objectPooler && _unconnectFxPoolType != ObjectPoolType::Default)
        _unconnectFxPool = _objectPooler->GetPooler<ParticlesPool>(_unconnectFxPoolType);
    if (_pickup) _pickup->SetIsGrabbable(false);
    // The pieces lie against each other on the patch; they would push each other off.
    for (const Ref<ScrapperCleanable>& part : _scrapperCleanables) ReturnCollisionOfPart(*part, true);
}

void ScrapperCleanablesContainer::OnEnable() {
    for (const Ref<ScrapperCleanable>& part : _scrapperCleanables)
        ListenWhileEnabled(part, &ScrapperCleanable::OnDisconnect, &Self::OnDisconnectPart);
    // OnDisable drops the update but keeps the time left. Unless the countdown were taken up again
    // here, the delay would never run out and the patch would stay silent.
    if (_currentSoundDelay > 0) CountDownSoundDelay();
}

// Only while a pop has just sounded: the rest of the time a patch has nothing to do from frame to frame.
void ScrapperCleanablesContainer::CountDownSoundDelay() {
    // One registration is enough for a running countdown, and a disabled patch leaves it to
    // OnEnable.
    if (_updateHandle.IsRegistered(PersistentUpdateType::Regular) || !IsActiveAndEnabled()) return;
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &Self::UpdateStep}, _updateHandle,
                                             false);
}

void ScrapperCleanablesContainer::OnDisable() {
    // At shutdown the club's services may be gone first.
    if (_persistentUpdateService) _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
}

void ScrapperCleanablesContainer::UpdateStep(float deltaTime) {
    // With the default delay of 0.05 and frames of 0.02 s, it goes 0.05, 0.03, 0.01, 0, and the
    // update is removed in the third frame.
    _currentSoundDelay = std::max(0.0f, _currentSoundDelay - deltaTime);
    if (_currentSoundDelay <= 0) _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
}

void ScrapperCleanablesContainer::DisconnectAll() {
    if (_isFullyDisconnected) return;
    for (const Ref<ScrapperCleanable>& part : _scrapperCleanables) {
        // A chained fall may have taken it already.
        if (part->IsConnected()) part->Disconnect();
    }
    if (_base) {
        // A shrink still under way is stopped first, and the new one starts from the scale reached
        // so far, so the base does not jump back to full size.
        _shrinkTween.Kill();
        SceneObject& base = *_base;
        const Vec3 from = base.LocalScale();
        _shrinkTween = Tweens::Custom(this, ShrinkDuration, [&base, from](float value) {
                           base.SetLocalScale(Lerp(from, Vec3(0), value));
                       }).OnComplete([&base] { base.SetActive(false); });
    }
    if (_particleSystem) _particleSystem->Play();
}

// Runs for each piece that comes off, whether by DisconnectAll or by a chained fall. The piece has
// already marked itself as off, so the count below includes it. With three pieces, the first two
// leave the patch in process, and the third ends that and makes it fully disconnected within the
// same call.
void ScrapperCleanablesContainer::OnDisconnectPart(ScrapperCleanable& part) {
    if (_unconnectFxPool) _unconnectFxPool->PlayAt(part.Owner().Position(), part.Owner().Rotation());
    _isInDisconnectProcess = true;
    OnPartDisconnected(*this);
    OnWorkStopped(*this);
    const bool allOff = std::ranges::none_of(_scrapperCleanables,
                                             [](const Ref<ScrapperCleanable>& piece) { return piece->IsConnected(); });
    if (allOff) {
        // Both flags change before the event goes out, so that a listener asking IsCleared gets
        // the finished state.
        _isInDisconnectProcess = false;
        _isFullyDisconnected = true;
        OnFullyDisconnected(*this);
        OnWorkStarted(*this);
        OnCompleteHint();
    }
    // The first piece of a stroke sounds and sets the delay; those knocked off in the same loop
    // find it above zero and stay quiet.
    if (_currentSoundDelay <= 0) {
        if (_connectSound) _audioManager->PlaySound(_connectSound, Owner().Position());
        _currentSoundDelay = _soundDelay;
        CountDownSoundDelay();
    }
    // Once loose, the piece is to bump against the rest of the patch again instead of passing
    // through it.
    ReturnCollisionOfPart(part, false);
}

void ScrapperCleanablesContainer::ReturnCollisionOfPart(ScrapperCleanable& part, bool ignore) {
    const Ref<Collider>& own = part.GetCollider();
    if (!own) return;
    for (const Ref<Collider>& other : _colliders) {
        // The piece's own collider is among those collected from the children, so it is left out.
        if (other && other != own) own->IgnoreCollision(*other, ignore);
    }
}

void ScrapperCleanablesContainer::ResetState() {
    _isInDisconnectProcess = false;
    _isFullyDisconnected = false;
    // Stopped before the base is restored; a shrink still running would pull the scale down again
    // and switch the base off at its end.
    _shrinkTween.Kill();
    if (_base) {
        _base->SetLocalScale(_baseScale);
        _base->SetActive(true);
    }
    for (const Ref<ScrapperCleanable>& part : _scrapperCleanables) {
        // What the vacuum took comes back with the rest.
        if (const Ref<VacuumableObject> vacuumable = part->GetComponent<VacuumableObject>()) {
            vacuumable->ResetState();
            // A piece that is stuck on again is not for the vacuum to take.
            vacuumable->SetVacuumable(false);
        }
        part->Owner().SetActive(true);
        part->ResetState();
        ReturnCollisionOfPart(*part, true);
    }
    // Raised last, when the flags, the base and every piece are back, so listeners see a whole
    // patch.
    OnPatchReset();
}

}  // namespace fernwick

/*
 * Drives the bite from the physics step and the grab events. A step first runs down the wait, then
 * looks in the sphere at the mouth and goes one of two ways: a held shark is primed, while a free
 * one gapes for a set time and then makes its offer. For a held shark the offer comes when it is
 * let go, not from the step. Both ways offer through AnyHandlerAcceptsBite and move the jaw
 * through SetJaw, but each keeps its own jaw progress.
 */
#include "game/aquarium/shark/SharkBiteDetector.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/aquarium/shark/Shark.h"
#include "game/aquarium/shark/SharkEyesModule.h"
#include "game/core/update/PersistentUpdateService.h"

namespace fernwick {

using Self = SharkBiteDetector;

void SharkBiteDetector::Describe(Schema<SharkBiteDetector>& schema) {
    schema.Required("shark", &Self::_shark)
        .Required("detectCenter", &Self::_detectCenter)
        .Field("actorsMask", &Self::_actorsMask)
        .Field("detectRadius", &Self::_detectRadius)
        .Field("biteDelay", &Self::_biteDelay)
        .Field("headRigidbody", &Self::_headRigidbody)
        .Field("biteAttractionForce", &Self::_biteAttractionForce)
        .Field("biteLoopFx", &Self::_biteLoopFx)
        .Field("biteFx", &Self::_biteFx)
        .Field("mouthOpenSpeed", &Self::_mouthOpenSpeed)
        .Field("mouthCloseSpeed", &Self::_mouthCloseSpeed)
        .Field("preBiteOpenDuration", &Self::_preBiteOpenDuration)
        .Field("biteSound", &Self::_biteSound);
}

void SharkBiteDetector::Inject(Container& services) { services.Fill(_audioManager, _persistentUpdateService); }

void SharkBiteDetector::Start() { RegisterStep(); }

void SharkBiteDetector::OnEnable() {
    ListenWhileEnabled(_shark, &Shark::OnGrabbed, &Self::OnSharkGrabbed);
    ListenWhileEnabled(_shark, &Shark::OnUngrabbed, &Self::OnSharkUngrabbed);
}

void SharkBiteDetector::OnDisable() {
    // Only a primed shark is cleared, because clearing also shuts the mouth and turns the eyes
    // back to their default.
    if (_isPrimed) ClearPrimedBite();
    _isPreBiting = false;
    _preBiteTargetRb = nullptr;
    _preBiteMouthProgress = 0;
}

void SharkBiteDetector::OnActivateObject() { RegisterStep(); }

void SharkBiteDetector::OnDeactivateObject() { RemoveStep(); }

void SharkBiteDetector::RegisterStep() {
    // Start and OnActivateObject both come here, in whichever order; the flag keeps it to one
    // registration.
    if (_isUpdateRegistered) return;
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Fixed, {this, &Self::FixedStep}, _updateHandle,
                                             true);
    _isUpdateRegistered = true;
}

void SharkBiteDetector::RemoveStep() {
    if (!std::exchange(_isUpdateRegistered, false)) return;
    _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Fixed, _updateHandle);
}

bool BoneDetectedHandlers::Offer(RigidBody& body, Collider& collider) const {
    // Asked from a copy, since a handler that removes itself would otherwise change the list under
    // the loop. One removed during the round is still asked in it.
    const std::vector<std::pair<const Object*, Handler>> handlers = _handlers;
    return std::ranges::any_of(handlers, [&](const auto& entry) { return entry.second(body, collider); });
}

bool SharkBiteDetector::AnyHandlerAcceptsBite(RigidBody& body, Collider& collider) {
    if (!OnActorBoneDetected.Offer(body, collider)) return false;
    OnBiteAccepted(body, collider);
    return true;
}

void SharkBiteDetector::PlayBiteFx() {
    if (_biteLoopFx) _biteLoopFx->Play();
    if (_biteFx) _biteFx->Play();
    const Vec3 at = _headRigidbody ? _headRigidbody->Position() : _detectCenter->Position();
    if (_biteSound) _audioManager->PlaySound(_biteSound, at);
}

void SharkBiteDetector::UnBite() {
    // Replaces whatever wait is running, where SetBiteDelayCooldown can only lengthen it.
    _currentBiteDelay = _biteDelay;
    if (_biteLoopFx) _biteLoopFx->Stop();
}

void SharkBiteDetector::SetJaw(float progress) { _shark->OpenMouthImmediate(progress); }

Ref<Collider> SharkBiteDetector::FindCandidate() {
    const int count = Physics::OverlapSphere(_detectCenter->Position(), _detectRadius, _detectColliders, _actorsMask);
    for (int i = 0; i < count; ++i) {
        // Colliders without a body are passed over, since the bite is offered as a body and its
        // collider together.
        if (_detectColliders[i] && _detectColliders[i]->AttachedRigidBody()) return _detectColliders[i];
    }
    return nullptr;
}

void SharkBiteDetector::ClearPrimedBite() {
    _primedBoneTarget = nullptr;
    _isPrimed = false;
    _mouthOpenProgress = 0;
    _shark->CloseMouth();
    if (const Ref<SharkEyesModule> eyes = _shark->EyesModule()) eyes->ResetToDefault();
}

void SharkBiteDetector::FixedStep(float deltaTime) {
    // The wait holds for a held shark too: no search and no jaw movement. The step that brings it
    // to zero still returns, so the search begins with the next one.
    if (_currentBiteDelay > 0) {
        _currentBiteDelay -= deltaTime;
        return;
    }
    const Ref<Collider> candidate = FindCandidate();
    const Ref<RigidBody> body = candidate ? candidate->AttachedRigidBody() : nullptr;
    if (_isGrabbed) {
        if (body) {
            // Taken anew at each step, so the eyes follow whichever body is found now, while the
            // jaw goes on opening from where it was.
            _primedBoneTarget = &body->Owner();
            if (!_isPrimed) {
                _isPrimed = true;
                _mouthOpenProgress = 0;
            }
            _mouthOpenProgress = MoveTowards(_mouthOpenProgress, 1.f, _mouthOpenSpeed * deltaTime);
            SetJaw(_mouthOpenProgress);
            if (const Ref<SharkEyesModule> eyes = _shark->EyesModule()) eyes->SetTarget(_primedBoneTarget);
            if (_headRigidbody && _biteAttractionForce > 0) {
                const Vec3 to = body->Position() - _headRigidbody->Position();
                const float distance = Length(to);
                // Dividing by the distance leaves only the direction, so the pull is equally
                // strong near and far: 0.2 m straight ahead at force 5 gives 5 ahead. The check
                // keeps two coinciding positions from dividing by zero.
                if (distance >= 0.00001f) _headRigidbody->AddForce(to / distance * _biteAttractionForce);
            }
        } else if (_isPrimed) {
            // The shark stays primed until the jaw is shut, so letting go while it closes still
            // offers a bite. From fully open at speed 2 that takes half a second.
            _mouthOpenProgress = MoveTowards(_mouthOpenProgress, 0.f, _mouthCloseSpeed * deltaTime);
            SetJaw(_mouthOpenProgress);
            if (_mouthOpenProgress <= 0) ClearPrimedBite();
        }
        return;
    }
    if (body) {
        if (!_isPreBiting) {
            _isPreBiting = true;
            _preBiteTargetRb = body;
            _preBiteTimer = 0;
            _preBiteMouthProgress = 0;
        }
        _preBiteMouthProgress = MoveTowards(_preBiteMouthProgress, 1.f, _mouthOpenSpeed * deltaTime);
        SetJaw(_preBiteMouthProgress);
        _preBiteTimer += deltaTime;
        // With the default speed of 2 and duration of 0.35 s, the jaw is about 0.7 open when the
        // offer is made.
        if (_preBiteTimer < _preBiteOpenDuration) return;
        _isPreBiting = false;
        _preBiteTargetRb = nullptr;
        // The body in the sphere now has the offer, whichever one began the gape.
        if (AnyHandlerAcceptsBite(*body, *candidate)) return;
        // Nobody took it: the same wait as after a bite keeps the shark from gaping at this body
        // again at once. A bite that was taken returns above with the jaw still open, and its wait
        // is set by UnBite.
        _currentBiteDelay = _biteDelay;
        _preBiteMouthProgress = 0;
        _shark->CloseMouth();
        return;
    }
    // A body that leaves before the time is up loses its gape: the next one starts the timer from
    // zero, and meanwhile the jaw eases shut.
    _isPreBiting = false;
    _preBiteTargetRb = nullptr;
    if (_preBiteMouthProgress > 0) {
        _preBiteMouthProgress = MoveTowards(_preBiteMouthProgress, 0.f, _mouthCloseSpeed * deltaTime);
        SetJaw(_preBiteMouthProgress);
        if (_preBiteMouthProgress <= 0) _shark->CloseMouth();
    }
}

void SharkBiteDetector::OnSharkGrabbed() { _isGrabbed = true; }

void SharkBiteDetector::OnSharkUngrabbed() {
    // Letting go of one part does not count while the shark is still grabbed.
    if (_shark->IsGrabbed()) return;
    _isGrabbed = false;
    if (!_isPrimed) return;
    // Set only around the offers, so that a handler asked here can tell by WasPrimedBite that the
    // bite comes from a held shark.
    _wasPrimedBite = true;
    if (_currentBiteDelay <= 0) {
        const int count =
            Physics::OverlapSphere(_detectCenter->Position(), _detectRadius, _detectColliders, _actorsMask);
        // Unlike the step, which offers only the first body, this goes on through what the sphere
        // holds until one is taken.
        for (int i = 0; i < count; ++i) {
            const Ref<Collider>& collider = _detectColliders[i];
            const Ref<RigidBody> found = collider ? collider->AttachedRigidBody() : nullptr;
            if (found && AnyHandlerAcceptsBite(*found, *collider)) break;
        }
    }
    _wasPrimedBite = false;
    // Taken or not, the priming ends here, and a refusal starts no wait.
    ClearPrimedBite();
}

}  // namespace fernwick

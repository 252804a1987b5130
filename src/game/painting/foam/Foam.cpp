/*
 * Carries one blob from shot to disappearance. PrepareToShoot wipes what the last flight left and
 * sets the time to dissolve. From then on UpdateStep starts and advances the dissolve, swells the
 * blob once a collision has marked it as landed, and hands its state to the manager for drawing.
 * The end of the dissolve deactivates the object until it is shot again.
 */
#include "game/painting/foam/Foam.h"

#include "game/core/update/PersistentUpdateService.h"
#include "game/painting/foam/FoamHittable.h"
#include "game/painting/foam/FoamManager.h"

namespace fernwick {

void Foam::Describe(Schema<Foam>& schema) {
    schema.Required("rigidbody", &Foam::_rigidbody)
        .Required("collider", &Foam::_collider)
        .Field("dragDynamic", &Foam::_dragDynamic)
        .Field("dragStatic", &Foam::_dragStatic)
        .Field("dissolveDelay", &Foam::_dissolveDelay)
        .Field("dissolveDuration", &Foam::_dissolveDuration)
        .Field("groundScaleMultiplier", &Foam::_groundScaleMultiplier)
        .Field("groundGrowDuration", &Foam::_groundGrowDuration)
        .Field("groundNormalThreshold", &Foam::_groundNormalThreshold);
}

void Foam::Inject(Container& services) { services.Fill(_updates); }

void Foam::OnEnable() {
    _updates->RegisterUpdate(PersistentUpdateType::Regular, {this, &Foam::UpdateStep}, _updateHandle, true);
}

void Foam::OnDisable() { _updates->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle); }

void Foam::PrepareToShoot(FoamManager& manager) {
    _isDissolving = false;
    _dissolveProgress = 0;
    _isGrounded = false;
    _growProgress = 0;
    Owner().SetLocalScale(_baseScale);
    // Fixed here, so a delay set later counts from the next shot. Shot at 10 s with a delay of 7,
    // the blob starts to go just after 17.
    _dissolveTime = Time::Now() + _dissolveDelay;
    _rigidbody->SetKinematic(false);
    _rigidbody->SetUseGravity(true);
    _rigidbody->SetDrag(_dragDynamic);
    _rigidbody->Stop();
    _collider->SetTrigger(false);
    Owner().SetActive(true);
    _foamManager = manager;
}

void Foam::Dissolving(float deltaTime) {
    if (_dissolveProgress < 1) _dissolveProgress = Clamp01(_dissolveProgress + deltaTime / _dissolveDuration);
    if (_dissolveProgress < 1) return;
    _isDissolving = false;
    Owner().SetActive(false);
}

void Foam::GrowOnGround(float deltaTime) {
    _growProgress += deltaTime / _groundGrowDuration;
    // Progress may run past 1 in the last step, hence the clamp. With a base of 0.02 and a
    // multiplier of 2, half way gives 0.03 and the end 0.04.
    Owner().SetLocalScale(_baseScale + (_baseScale * _groundScaleMultiplier - _baseScale) * Clamp01(_growProgress));
}

void Foam::UpdateStep(float deltaTime) {
    // A finished dissolve keeps its progress at 1, which stops this from starting it again.
    if (!_isDissolving && _dissolveProgress < 1 && Time::Now() > _dissolveTime) Dissolve();
    if (_isDissolving) Dissolving(deltaTime);
    if (_isGrounded && _growProgress < 1) GrowOnGround(deltaTime);
    if (!_foamManager) return;
    const Vec3 velocity = _rigidbody->Velocity();
    _foamManager->ScheduleFoamDrawing(Owner().LocalToWorld(), Vec4(velocity, 0), _seed, _dissolveProgress);
}

void Foam::OnCollisionEnter(const Collision& collision) {
    if (_isGrounded) return;
    for (const ContactPoint& contact : collision.Points()) {
        // At 0.5 a surface tilted by up to 60 degrees from level counts as floor; a wall does not.
        if (contact.normal.y < _groundNormalThreshold) continue;
        _isGrounded = true;
        return;
    }
}

void Foam::OnTriggerEnter(Collider& other) {
    // A fire's trigger may sit below the fire, so that it can be switched off on its own.
    if (const Ref<FoamHittable> target = other.GetComponentInParent<FoamHittable>()) target->SetNeedToProcessHit(true);
}

}  // namespace fernwick

/*
 * Keeps a target in step with the scene's registry and tests whether a viewer sees it. `Inject`
 * finds the registry and adds to its count of known targets, enabling lists the target and starts
 * reporting its moves, disabling undoes both in reverse order, and the destructor takes the count
 * back. A target without a registry skips all of this and can still be tested and looked at.
 */
#include "game/actors/eyetargets/EyeTarget.h"

#include <limits>

#include "engine/base/Random.h"
#include "game/actors/eyetargets/EyeTargets.h"
#include "game/grab/pool/PickupPoolingItem.h"

namespace fernwick {

void EyeTarget::Describe(Schema<EyeTarget>& schema) {
    schema.Field("eyeTargetType", &EyeTarget::_eyeTargetType)
        .Field("maxOffset", &EyeTarget::_maxOffset)
        .Field("weight", &EyeTarget::_weight);
}

EyeTarget& EyeTarget::AddUnlisted(SceneObject& object) {
    // `Inject` reads this flag to decide whether to look for the registry, so it has to be set by
    // then.
    return object.AddComponent<EyeTarget>([](EyeTarget& target) { target._unlisted = true; });
}

Ref<EyeTarget> EyeTarget::FindOwn(const SceneObject& actorRoot) {
    return actorRoot.GetComponentInChildren<EyeTarget>(Inactive::Include);
}

EyeTarget::~EyeTarget() {
    if (_eyeTargets) _eyeTargets->Forget(_eyeTargetType);
}

void EyeTarget::Inject(Container& services) {
    if (!_unlisted) _eyeTargets = services.TryResolve<EyeTargets>();
    if (_eyeTargets) _eyeTargets->Know(_eyeTargetType);
}

void EyeTarget::OnEnable() {
    if (!_eyeTargets) return;
    _eyeTargets->Register(*this);
    Owner().Watch(*this);
}

void EyeTarget::OnDisable() {
    if (!_eyeTargets) return;
    Owner().Unwatch(*this);
    _eyeTargets->Unregister(*this);
}

void EyeTarget::OnTransformChanged(TransformChange) {
    if (_eyeTargets) _eyeTargets->NoteMoved(*this);
}

Vec3 EyeTarget::RandomOffset() const {
    const Vec3 direction(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f));
    const float length = Length(direction);
    // Scaling to unit length first puts the point on the sphere: a draw of (0.6, 0, 0.8) at the
    // default 0.05 gives (0.03, 0, 0.04). A draw too near zero to divide by gives the centre.
    return length > 0.00001f ? direction / length * _maxOffset : Vec3(0);
}

Ref<PickupPoolingItem> EyeTarget::PickupPoolingItem() const {
    // The flag is set by the first call whatever it finds, so a null answer is remembered too and
    // a component added later goes unnoticed.
    if (!std::exchange(_pickupPoolingItemSought, true))
        _pickupPoolingItem = GetComponent<fernwick::PickupPoolingItem>();
    return _pickupPoolingItem;
}

bool EyeTarget::IsInFOV(const SceneObject& viewPoint, float targetDistanceSqr, float targetDotByVector,
                        float targetDotByForward) const {
    return IsInFOV(Owner().Position(), Owner().Forward(), viewPoint.Position(), viewPoint.Forward(), targetDistanceSqr,
                   targetDotByVector, targetDotByForward);
}

bool EyeTarget::IsInFOV(Vec3 target, Vec3 targetForward, Vec3 view, Vec3 viewForward, float targetDistanceSqr,
                        float targetDotByVector, float targetDotByForward) {
    const Vec3 offset(target.x - view.x, 0, target.z - view.z);
    const float distanceSqr = Dot(offset, offset);
    if (distanceSqr > targetDistanceSqr) return false;
    // A viewer right above or below the target has no direction on the ground; zero makes the
    // first dot product 0, which passes only a negative limit.
    const Vec3 direction = distanceSqr > std::numeric_limits<float>::min() ? offset / std::sqrt(distanceSqr) : Vec3(0);
    // Both limits are strict. The viewer's forward keeps its height, so looking down lowers the
    // first product: pitched 60 degrees towards a target straight ahead it is about 0.5.
    return Dot(direction, viewForward) > targetDotByVector && Dot(-viewForward, targetForward) > targetDotByForward;
}

}  // namespace fernwick

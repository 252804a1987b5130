/*
 * Passes a flame's strength on to whatever burnable thing owns the colliders it reaches. A capsule
 * is tested here, into a buffer sized at wake-up, while sphere hits arrive already found; both end
 * in the same lookup of a receiver.
 */
#include "game/props/fire/FireAffectCreator.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/props/fire/IFireAffectable.h"

namespace fernwick {

void FireAffectCreator::Describe(Schema<FireAffectCreator>& schema) {
    schema.Field("overlapColliderCount", &FireAffectCreator::_overlapColliderCount)
        .Field("capsuleOverlapColliderCount", &FireAffectCreator::_capsuleOverlapColliderCount)
        .Field("detectMask", &FireAffectCreator::_detectMask);
}

// A negative count, say -3, becomes 0, and an empty buffer turns the capsule test off.
void FireAffectCreator::Awake() { _capsuleOverlapColliders.resize(std::max(0, _capsuleOverlapColliderCount)); }

void FireAffectCreator::CheckCapsuleAffect(Vec3 pos1, Vec3 pose2, float radius, float fireStrength) {
    if (_capsuleOverlapColliders.empty()) return;
    const int found = Physics::OverlapCapsule(pos1, pose2, radius, _capsuleOverlapColliders,
                                              {_detectMask, DetectQueryTriggerInteraction()});
    for (int i = 0; i < found; ++i) {
        if (_capsuleOverlapColliders[i]) AffectColliderOwner(*_capsuleOverlapColliders[i], fireStrength);
    }
}

void FireAffectCreator::ApplyEffectsToHits(std::span<const Ref<Collider>> hits, int hitCount, float fireStrength) {
    // Bounded by both numbers: a count of 8 with 5 entries reads 5, and a count of 0 or less reads
    // none.
    const int count = std::min(hitCount, static_cast<int>(hits.size()));
    for (int i = 0; i < count; ++i) {
        if (hits[i]) AffectColliderOwner(*hits[i], fireStrength);
    }
}

void FireAffectCreator::AffectColliderOwner(const Collider& collider, float fireStrength) {
    // The receiver may sit above the collider's object; a collider without one is passed over.
    if (const Ref<IFireAffectable> receiver = collider.GetComponentInParent<IFireAffectable>())
        receiver->FireAffect(fireStrength);
}

}  // namespace fernwick

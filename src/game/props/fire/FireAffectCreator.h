#pragma once

#include "engine/physics/Query.h"
#include "game/core/Game.h"

namespace fernwick {

/// The one way a flame reaches what it burns. A flame describes its reach, a capsule tested at once or a sphere that
/// it asks of the batched queries, and this finds the colliders there and tells the receiver above each. Nothing is
/// de-duplicated: a receiver with three colliders in a flame hears of it three times.
///
/// The buffers are made once, so that a flame burning every frame costs no allocation.
class FireAffectCreator final : public Component {
public:
    static void Describe(Schema<FireAffectCreator>& schema);

    /// `pose2` is the far end of the flame; at most as many colliders as the capsule's buffer holds are told.
    void CheckCapsuleAffect(Vec3 pos1, Vec3 pose2, float radius, float fireStrength);
    /// For a sphere asked of the batched queries: the first `hitCount` of its answer. Colliders gone since are
    /// skipped.
    void ApplyEffectsToHits(std::span<const Ref<Collider>> hits, int hitCount, float fireStrength);

    LayerMask DetectMask() const { return _detectMask; }
    /// How many colliders a sphere source should ask for.
    int MaxSphereHitCount() const { return std::max(1, _overlapColliderCount); }
    Triggers DetectQueryTriggerInteraction() const { return QueryFilter().triggers; }

private:
    void Awake() override;
    void AffectColliderOwner(const Collider& collider, float fireStrength);

    int _overlapColliderCount = 5;         ///< Answers a sphere source asks for.
    int _capsuleOverlapColliderCount = 5;  ///< Colliders one capsule test can reach.
    LayerMask _detectMask;                 ///< Layers on which burnable things are looked for; none by default.

    std::vector<Ref<Collider>> _capsuleOverlapColliders;
};

}  // namespace fernwick

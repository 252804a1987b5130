#include "game/grab/pickups/BodyArbiter.h"

#include "engine/physics/ArticulationBody.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace fernwick {

namespace {

bool IsStill(BodyMode mode) { return mode == BodyMode::Kinematic || mode == BodyMode::Ghost; }

}  // namespace

void BodyArbiter::Bind(SetUp setUp) {
    _setUp = setUp;
    // A pickup seldom has more than a few claims at once, say a room's sleep, a far freeze, a guest's hand and a
    // socket: the room is made as it is set up, so that none needs new memory in mid-evening.
    _claims.reserve(MostClaimsAtOnce);
}

void BodyArbiter::Claim(const void* holder, const BodyClaim& claim) {
    const auto entry = std::ranges::find(_claims, holder, &Entry::holder);
    const bool wasHolding = entry != _claims.end() && !IsRest(entry->claim.reason);
    if (entry != _claims.end()) _claims.erase(entry);
    // A holder that takes the body, or lets go of it and leaves only a rest, ends the rests that were under it. One
    // that takes it takes it as it lies, and gives it back free.
    const bool holdBegins = !wasHolding && !IsRest(claim.reason);
    if (wasHolding != !IsRest(claim.reason)) ClearRests();
    _claims.push_back({holder, claim});
    Apply(false, holdBegins);
}

void BodyArbiter::Release(const void* holder) {
    const auto entry = std::ranges::find(_claims, holder, &Entry::holder);
    if (entry == _claims.end()) return;
    const bool holdEnds = !IsRest(entry->claim.reason);
    _claims.erase(entry);
    if (holdEnds) ClearRests();
    Apply(false, false, !holdEnds);
}

void BodyArbiter::ReleaseRests() {
    ClearRests();
    Apply(true, false);
}

void BodyArbiter::Rebuilt() {
    _ownsKinematic = _ownsDetection = _ownsLayers = _ownsDrag = false;
    _wasDetecting = true;
    _stilledAsleep = false;
    Apply(true, false);
}

bool BodyArbiter::IsClaimedBy(const void* holder) const {
    return std::ranges::find(_claims, holder, &Entry::holder) != _claims.end();
}

bool BodyArbiter::IsHeld() const {
    return std::ranges::any_of(_claims, [](const Entry& entry) { return !IsRest(entry.claim.reason); });
}

bool BodyArbiter::Holds(PickupHolding reason) const {
    return std::ranges::any_of(_claims, [&](const Entry& entry) { return entry.claim.reason == reason; });
}

PickupHolding BodyArbiter::Holding() const {
    const BodyClaim* strongest = Strongest([](const BodyClaim&) { return true; });
    return strongest ? strongest->reason : PickupHolding::Free;
}

void BodyArbiter::ClearRests() {
    std::erase_if(_claims, [](const Entry& entry) { return IsRest(entry.claim.reason); });
}

const BodyClaim* BodyArbiter::Strongest(auto&& says) const {
    const BodyClaim* strongest = nullptr;
    for (const Entry& entry : _claims) {
        if (says(entry.claim) && (!strongest || entry.claim.reason > strongest->reason)) strongest = &entry.claim;
    }
    return strongest;
}

void BodyArbiter::Apply(bool force, bool asItLies, bool restEnds) {
    RigidBody* rigidbody = _setUp.rigidbody;
    ArticulationBody* link = rigidbody ? nullptr : _setUp.articulation.Get();
    PhysicsBody* body = rigidbody ? static_cast<PhysicsBody*>(rigidbody) : link;
    if (!body) return;

    const BodyClaim* still = Strongest([](const BodyClaim& claim) { return claim.mode != BodyMode::AsIs; });
    if (force || IsHeld()) _stilledAsleep = false;
    // The end of a rest leaves a body that lay asleep asleep, however its flags change.
    const bool keepAsleep =
        restEnds && rigidbody && !IsHeld() && (rigidbody->IsKinematic() ? _stilledAsleep : rigidbody->IsSleeping());
    if (still || ((_ownsKinematic || force) && !asItLies)) {
        if (rigidbody) {
            const bool kinematic = still && IsStill(still->mode);
            const bool was = rigidbody->IsKinematic();
            if (kinematic && !was) _stilledAsleep = IsRest(still->reason) && rigidbody->IsSleeping();
            rigidbody->SetKinematic(kinematic);
            if (!kinematic) _stilledAsleep = false;
        } else if (link->IsRoot() && (still || _ownsKinematic)) {
            if (!_ownsKinematic) _wasImmovable = link->IsImmovable();
            link->SetImmovable(still ? IsStill(still->mode) : _wasImmovable);
        }
        _ownsKinematic = still != nullptr;
    }

    const bool ghost = still && still->mode == BodyMode::Ghost;
    if (ghost && !_ownsDetection) {
        _wasDetecting = body->DetectsCollisions();
        body->SetDetectCollisions(false);
    } else if (!ghost && _ownsDetection) {
        body->SetDetectCollisions(_wasDetecting);
    }
    _ownsDetection = ghost;

    LayerMask claimed;
    for (const Entry& entry : _claims) claimed = claimed | entry.claim.excludeLayers;
    if (!claimed.IsEmpty() || _ownsLayers || force) {
        body->SetExcludeLayers(_setUp.excludeLayers | claimed);
        // A chain's colliders are not all on its root, and carry the layers each.
        if (link && _setUp.colliders) {
            for (Collider* collider : *_setUp.colliders) {
                if (collider) collider->SetExcludeLayers(claimed);
            }
        }
        _ownsLayers = !claimed.IsEmpty();
    }

    const BodyClaim* dragging = Strongest([](const BodyClaim& claim) { return claim.drag || claim.angularDrag; });
    if (dragging || _ownsDrag || force) {
        body->SetDrag(dragging && dragging->drag ? *dragging->drag : _setUp.drag);
        body->SetAngularDrag(dragging && dragging->angularDrag ? *dragging->angularDrag : _setUp.angularDrag);
        _ownsDrag = dragging != nullptr;
    }
    // Last, since any change to its flags wakes it.
    if (keepAsleep && !rigidbody->IsKinematic()) rigidbody->Sleep();
}

}  // namespace fernwick

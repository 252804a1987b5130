/*
 * Keeps two lists for balloons in play: which object each one holds, and which bodies have their
 * spin damped and by how many balloons. Registering, unregistering and the two lookups work on the
 * first list; HoldDamping and ReleaseDamping work on the second and must be called in pairs, as
 * the count decides when a body gets its own damping back.
 */
#include "game/weapons/balloons/BalloonConnectionResolver.h"

#include "engine/physics/PhysicsBody.h"
#include "game/weapons/balloons/Balloon.h"

namespace fernwick {

void BalloonConnectionResolver::RegisterConnection(Balloon& balloon, SceneObject& connection) {
    // A balloon already on record keeps its first connection, so tying it elsewhere takes an
    // UnregisterConnection first.
    if (std::ranges::any_of(_balloonConnections, [&](const BalloonConnection& c) { return c.balloon == &balloon; }))
        return;
    _balloonConnections.push_back({&balloon, &connection});
}

void BalloonConnectionResolver::UnregisterConnection(const Balloon& balloon) {
    const auto found = std::ranges::find_if(_balloonConnections,
                                            [&](const BalloonConnection& c) { return c.balloon.Get() == &balloon; });
    if (found != _balloonConnections.end()) _balloonConnections.erase(found);
}

bool BalloonConnectionResolver::IsInConnectionWithOtherBallon(const Balloon& balloon,
                                                              std::vector<Ref<Balloon>>& otherBalloons) const {
    otherBalloons.clear();
    for (const BalloonConnection& record : _balloonConnections) {
        if (!record.balloon || record.balloon.Get() == &balloon || !record.connection) continue;
        // The link is read one way: if A is tied to B, asking for B finds A, but asking for A does
        // not find B.
        if (record.connection->GetComponent<Balloon>().Get() == &balloon) otherBalloons.push_back(record.balloon);
    }
    return !otherBalloons.empty();
}

void BalloonConnectionResolver::UnconnectAllConnectedTo(std::span<const SceneObject* const> targets, bool canFlyAfter) {
    // Gathered first: each release changes the list.
    std::vector<Ref<Balloon>> holding;
    for (const BalloonConnection& record : _balloonConnections) {
        if (!record.balloon || !record.connection) continue;
        if (std::ranges::find(targets, record.connection.Get()) != targets.end()) holding.push_back(record.balloon);
    }
    // Unconnect with true also frees balloons tied to this one, so a later entry may have let go
    // before its turn.
    for (const Ref<Balloon>& balloon : holding)
        if (balloon) balloon->Unconnect(true, canFlyAfter);
}

void BalloonConnectionResolver::HoldDamping(engine::PhysicsBody& body, float damping) {
    std::erase_if(_heldBodies, [](const HeldBody& held) { return !held.body; });
    auto found = std::ranges::find_if(_heldBodies, [&](const HeldBody& held) { return held.body.Get() == &body; });
    if (found == _heldBodies.end()) {
        // The body's own damping has to be read before it is overwritten below. With 0.05 of its
        // own and two balloons asking for 3, the first release leaves 3 and the second restores
        // 0.05.
        _heldBodies.push_back({&body, body.AngularDrag(), 0});
        found = std::prev(_heldBodies.end());
    }
    ++found->balloons;
    body.SetAngularDrag(damping);
}

void BalloonConnectionResolver::ReleaseDamping(engine::PhysicsBody& body) {
    const auto found =
        std::ranges::find_if(_heldBodies, [&](const HeldBody& held) { return held.body.Get() == &body; });
    if (found == _heldBodies.end()) return;
    if (--found->balloons > 0) return;
    body.SetAngularDrag(found->ownDamping);
    _heldBodies.erase(found);
}

void BalloonConnectionResolverInstaller::Describe(Schema<BalloonConnectionResolverInstaller>& schema) {
    schema.Required("resolver", &BalloonConnectionResolverInstaller::_resolver);
}

void BalloonConnectionResolverInstaller::InstallBindings(Container& services) {
    services.Bind(_resolver);
    services.Bind(Ref<IBalloonConnections>(_resolver));
}

}  // namespace fernwick

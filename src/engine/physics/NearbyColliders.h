#pragma once

#include <optional>
#include <vector>

#include "engine/physics/Query.h"

namespace engine::physics {
struct Fixture;
}

namespace engine::Physics {

/// The colliders about a place, looked up once for many short lines cast within it, as a handful of crumbs cast their
/// ways in every step. Each line finds what `Linecast` finds, the older collider first among equals. A line that leaves
/// the place, asks with another filter, or is cast once anything in the world has come, gone or moved in its search
/// trees, is cast through the whole world instead; so is each line when too much was found for the lookup to be worth
/// it. Main thread only.
class NearbyColliders {
public:
    NearbyColliders();

    void Gather(const Bounds& place, QueryFilter filter);
    std::optional<RaycastHit> Linecast(Vec3 from, Vec3 to, QueryFilter filter) const;
    /// How many were found, or -1 when too many were; and whether a line is answered from them rather than cast
    /// through the world. For the tests.
    int Count() const;
    bool Answers(Vec3 from, Vec3 to, const QueryFilter& filter) const;

private:
    std::vector<const physics::Fixture*> _found;
    Bounds _place;
    QueryFilter _filter;
    uint64_t _version = 0;  ///< Of the broad phase when it looked.
    bool _gathered = false;
    bool _crowded = false;
};

}  // namespace engine::Physics

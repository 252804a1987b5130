#pragma once

#include <functional>

#include "engine/base/Object.h"
#include "engine/navigation/NavMesh.h"

namespace engine {

/// Stands for a path that has been asked for. Copy it freely; a default one is not pending.
class PathRequest {
public:
    PathRequest() = default;

    bool IsPending() const;
    /// The callback will not be called. Harmless once it has been.
    void Cancel() const;

private:
    friend class NavigationSystem;

    explicit PathRequest(uint64_t id) : _id(id) {}

    uint64_t _id = 0;
};

/// Where walkers can go in the current scene. Main thread only.
namespace Navigation {

/// The path lasts only for the call: copy out what is kept.
using PathCallback = std::function<void(const NavPath& path)>;

/// Calls back at the start of the next frame, in order of asking, with a failed path too; but not once the request
/// is cancelled or `owner` is destroyed.
PathRequest RequestPath(const Object* owner, Vec3 start, Vec3 goal, PathCallback onComplete);
/// The same answer at once.
NavPath FindPath(Vec3 start, Vec3 goal);
/// The same, written over `path`.
void FindPath(Vec3 start, Vec3 goal, NavPath& path);
/// The same, keeping out of the discs; see `NavMesh::FindPathAround`.
NavPath FindPathAround(Vec3 start, Vec3 goal, std::span<const NavDisc> discs);
std::optional<NavPoint> Nearest(Vec3 point, const NavConstraint& constraint = {});
/// See `NavMesh::IsStraightWalk`; false in a scene without walkable ground.
bool IsStraightWalk(Vec3 from, Vec3 to);

/// Null in a scene without a `NavigationSurface`. Do not keep it.
const NavMesh* GetMesh();

}  // namespace Navigation
}  // namespace engine

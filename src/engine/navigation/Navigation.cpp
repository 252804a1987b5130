/*
 * Passes navigation calls on to the NavigationSystem, or to the mesh that it holds at that moment.
 * The mesh is fetched anew on each call and may be null; the searches then answer as if there were
 * no ground, with a failed path, no point or false.
 */
#include "engine/navigation/Navigation.h"

#include "engine/navigation/NavigationSystem.h"

namespace engine {

// An id of 0 stands for no request and is answered without fetching the system.
bool PathRequest::IsPending() const { return _id != 0 && GetSystem<NavigationSystem>().IsPending(*this); }

void PathRequest::Cancel() const {
    // With no system to be found, there is nothing to cancel.
    if (auto* system = FindSystem<NavigationSystem>()) system->Cancel(*this);
}

PathRequest Navigation::RequestPath(const Object* owner, Vec3 start, Vec3 goal, PathCallback onComplete) {
    return GetSystem<NavigationSystem>().Request(owner, start, goal, std::move(onComplete));
}

NavPath Navigation::FindPath(Vec3 start, Vec3 goal) {
    NavPath path;
    FindPath(start, goal, path);
    return path;
}

void Navigation::FindPath(Vec3 start, Vec3 goal, NavPath& path) {
    if (const NavMesh* mesh = GetMesh()) return mesh->FindPath(start, goal, path);
    // Clears what an earlier search left in the caller's path and sets it to Failed.
    path = {};
}

NavPath Navigation::FindPathAround(Vec3 start, Vec3 goal, std::span<const NavDisc> discs) {
    const NavMesh* mesh = GetMesh();
    return mesh ? mesh->FindPathAround(start, goal, discs) : NavPath{};
}

std::optional<NavPoint> Navigation::Nearest(Vec3 point, const NavConstraint& constraint) {
    const NavMesh* mesh = GetMesh();
    return mesh ? mesh->Nearest(point, constraint) : std::nullopt;
}

bool Navigation::IsStraightWalk(Vec3 from, Vec3 to) {
    const NavMesh* mesh = GetMesh();
    return mesh && mesh->IsStraightWalk(from, to);
}

const NavMesh* Navigation::GetMesh() { return GetSystem<NavigationSystem>().GetMesh(); }

}  // namespace engine

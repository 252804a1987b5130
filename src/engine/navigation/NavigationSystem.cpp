#include "engine/navigation/NavigationSystem.h"

#include "engine/jobs/Jobs.h"
#include "engine/navigation/AvoidanceAgent.h"
#include "engine/navigation/NavigationSurface.h"
#include "engine/scene/FrameLoop.h"

namespace engine {

NavigationSystem::NavigationSystem() {
    FrameLoop::Insert(Phase::FrameStart, "Paths", this, &NavigationSystem::AnswerRequests);
}

void NavigationSystem::SetSurface(NavigationSurface& surface) { _surface = surface; }

const NavMesh* NavigationSystem::GetMesh() const { return _surface ? _surface->GetMesh() : nullptr; }

std::pair<std::shared_ptr<std::optional<NavMesh>>, JobHandle> NavigationSystem::BuildMesh(NavMeshSource source) {
    if (!_lastBuilt || _lastBuilt->source != source) {
        auto mesh = std::make_shared<std::optional<NavMesh>>();
        const JobHandle job = Jobs::Schedule([source, mesh] { mesh->emplace(source); });
        Jobs::Kick();
        _lastBuilt = Built{std::move(source), std::move(mesh), job};
    }
    return {_lastBuilt->mesh, _lastBuilt->job};
}

PathRequest NavigationSystem::Request(const Object* owner, Vec3 start, Vec3 goal, Navigation::PathCallback onComplete) {
    const auto handle = owner ? std::optional(owner->Handle()) : std::nullopt;
    _pending.push_back({++_lastId, handle, start, goal, std::move(onComplete)});
    return PathRequest(_lastId);
}

bool NavigationSystem::IsPending(PathRequest request) const {
    return std::ranges::binary_search(_pending, request._id, {}, &Pending::id);
}

void NavigationSystem::Cancel(PathRequest request) {
    std::erase_if(_pending, [&](const Pending& pending) { return pending.id == request._id; });
}

// A search over a level of this size is over sooner than a worker could be woken for it.
void NavigationSystem::AnswerRequests() {
    for (const uint64_t last = _lastId; !_pending.empty() && _pending.front().id <= last;) {
        const Pending request = std::move(_pending.front());
        _pending.pop_front();
        if (request.owner && !request.owner->Get()) continue;
        Guarded("Path callback", [&] { request.onComplete(Navigation::FindPath(request.start, request.goal)); });
    }
}

const AvoidanceAgent* NavigationSystem::FindStanding(const AvoidanceAgent& agent, Vec3 point) const {
    for (const AvoidanceAgent* other : _agents) {
        if (other == &agent || other->IsWalking()) continue;
        if (FlatDistance(other->Position(), point) < other->Radius() + agent.Radius()) return other;
    }
    return nullptr;
}

void NavigationSystem::FindStandingNear(const AvoidanceAgent& agent, Vec3 point, float range, float room,
                                        std::vector<NavDisc>& discs) const {
    for (const AvoidanceAgent* other : _agents) {
        if (other == &agent || other->IsWalking() || FlatDistance(other->Position(), point) > range) continue;
        discs.push_back({other->Position(), other->Radius() + room});
    }
}

Vec3 NavigationSystem::Avoid(const AvoidanceAgent& agent, const AvoidanceDisc& self, float walkingRadius,
                             float maxSpeed, float reach) {
    _others.clear();
    for (const AvoidanceAgent* other : _agents) {
        if (other == &agent || FlatDistance(other->Position(), self.position) - other->Radius() > reach) continue;
        _others.push_back(other->AsSeenByOthers());
    }
    const NavMesh* mesh = GetMesh();
    return _solver.Solve(self, walkingRadius, maxSpeed, _others,
                         mesh ? mesh->WallsNear(self.position) : std::span<const NavWall>());
}

}  // namespace engine

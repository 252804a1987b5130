/*
 * Queues path requests and answers them in one batch as a frame starts, passes on the surface's
 * mesh, remembers the last mesh built, and answers questions about nearby agents. A request moves
 * from the pending list to the answering list, where its callback is taken out before it runs, so
 * callbacks may themselves ask for paths or cancel them. Both lists stay sorted by id, which the
 * lookups rely on.
 */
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
        // The job captures its own copy of the source, so the move below does not disturb it.
        const JobHandle job = Jobs::Schedule([source, mesh] { mesh->emplace(source); });
        Jobs::Kick();
        _lastBuilt = Built{std::move(source), std::move(mesh), job};
    }
    return {_lastBuilt->mesh, _lastBuilt->job};
}

PathRequest NavigationSystem::Request(const Object* owner, Vec3 start, Vec3 goal, Navigation::PathCallback onComplete) {
    // Without an owner, only a cancel keeps the callback from being called.
    const auto handle = owner ? std::optional(owner->Handle()) : std::nullopt;
    _pending.push_back({++_lastId, handle, start, goal, std::move(onComplete)});
    return PathRequest(_lastId);
}

// Among those being answered: one whose callback has not been taken yet.
std::optional<size_t> NavigationSystem::StillToAnswer(PathRequest request) const {
    // After a batch `_answered` keeps its final count while the list is emptied: after three
    // answers it is 3 against a size of 0, and the clamp keeps the iterator in range.
    const auto waiting = _answering.begin() + static_cast<std::ptrdiff_t>(Min(_answered, _answering.size()));
    const auto found = std::ranges::lower_bound(waiting, _answering.end(), request._id, {}, &Pending::id);
    if (found == _answering.end() || found->id != request._id || !found->onComplete) return std::nullopt;
    return static_cast<size_t>(found - _answering.begin());
}

bool NavigationSystem::IsPending(PathRequest request) const {
    return std::ranges::binary_search(_pending, request._id, {}, &Pending::id) || StillToAnswer(request);
}

void NavigationSystem::Cancel(PathRequest request) {
    std::erase_if(_pending, [&](const Pending& pending) { return pending.id == request._id; });
    // Only the callback is cleared here; erasing the entry would shift the list under the loop in
    // `AnswerRequests`.
    if (const std::optional<size_t> answering = StillToAnswer(request)) _answering[*answering].onComplete = nullptr;
}

// A search over a level of this size is over sooner than a worker could be woken for it. Those asked for in the
// callbacks are answered next time. Each answer is written over the last, so that its room for corners serves the
// next.
void NavigationSystem::AnswerRequests() {
    std::swap(_pending, _answering);
    for (_answered = 0; _answered < _answering.size(); ++_answered) {
        Pending& request = _answering[_answered];
        // Taken out first, so that a request no longer counts as pending inside its own callback,
        // and cancelling it there cannot destroy the function being run.
        const Navigation::PathCallback onComplete = std::exchange(request.onComplete, nullptr);
        if (!onComplete || (request.owner && !request.owner->Get())) continue;
        Navigation::FindPath(request.start, request.goal, _answer);
        Guarded("Path callback", [&] { onComplete(_answer); });
    }
    _answering.clear();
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
        // Grown by the agent's own radius, so that its centre can be treated as a point: 0.4
        // beside 0.3 gives 0.7, or 0.5 with a room of 0.1 where squeezing past is allowed.
        discs.push_back({other->Position(), other->Radius() + (other->IsSqueezedPast() ? room : agent.Radius())});
    }
}

Vec3 NavigationSystem::Avoid(const AvoidanceAgent& agent, const AvoidanceDisc& self, float walkingRadius,
                             float maxSpeed, float reach) {
    _others.clear();
    for (const AvoidanceAgent* other : _agents) {
        // Measured to the other's edge: with a reach of 3, a radius of 0.5 at 3.2 metres still
        // counts.
        if (other == &agent || FlatDistance(other->Position(), self.position) - other->Radius() > reach) continue;
        _others.push_back(other->AsSeenByOthers());
    }
    const NavMesh* mesh = GetMesh();
    return _solver.Solve(self, walkingRadius, maxSpeed, _others,
                         mesh ? mesh->WallsNear(self.position) : std::span<const NavWall>());
}

}  // namespace engine

#pragma once

#include "engine/base/Ref.h"
#include "engine/jobs/JobHandle.h"
#include "engine/navigation/AvoidanceSolver.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/Navigation.h"
#include "engine/scene/System.h"

namespace engine {

class AvoidanceAgent;
class NavigationSurface;

/// Holds the path requests and the avoidance agents. For this module's own use; game code has `Navigation`.
class NavigationSystem final : public System {
public:
    NavigationSystem();

    void SetSurface(NavigationSurface& surface);
    const NavMesh* GetMesh() const;
    /// The mesh for `source`, to be read once the job is complete: the last one again if it was built from the same,
    /// and otherwise one that a worker begins to build now. Each day loads the same club, and building its mesh
    /// again would take a worker's time and, on whichever worker it fell to, leave that thread's heap as large as the
    /// build needed it.
    std::pair<std::shared_ptr<std::optional<NavMesh>>, JobHandle> BuildMesh(NavMeshSource source);

    PathRequest Request(const Object* owner, Vec3 start, Vec3 goal, Navigation::PathCallback onComplete);
    bool IsPending(PathRequest request) const;
    void Cancel(PathRequest request);

    void AddAgent(AvoidanceAgent& agent) { _agents.push_back(&agent); }
    void RemoveAgent(AvoidanceAgent& agent) { std::erase(_agents, &agent); }
    /// Another agent than `agent` that stands still closer to `point` than their two radii, or null.
    const AvoidanceAgent* FindStanding(const AvoidanceAgent& agent, Vec3 point) const;
    /// Where the agents other than `agent` that stand still within `range` of `point` keep it out of, when it keeps
    /// `room` from them, or its whole radius from one that is not squeezed past.
    void FindStandingNear(const AvoidanceAgent& agent, Vec3 point, float range, float room,
                          std::vector<NavDisc>& discs) const;
    /// The velocity for `agent`, given as `self`, among the others within `reach` metres; see `AvoidanceSolver`.
    Vec3 Avoid(const AvoidanceAgent& agent, const AvoidanceDisc& self, float walkingRadius, float maxSpeed,
               float reach);

private:
    struct Pending {
        uint64_t id = 0;
        std::optional<ObjectHandle> owner;
        Vec3 start, goal;
        Navigation::PathCallback onComplete;
    };

    void AnswerRequests();
    std::optional<size_t> StillToAnswer(PathRequest request) const;

    Ref<NavigationSurface> _surface;
    struct Built {
        NavMeshSource source;
        std::shared_ptr<std::optional<NavMesh>> mesh;
        JobHandle job;
    };
    std::optional<Built> _lastBuilt;
    /// Those asked for since the last answers, and those being answered, whose callbacks are taken as each is called
    /// or cancelled. Both keep their room, as the last answer does.
    std::vector<Pending> _pending, _answering;
    size_t _answered = 0;
    NavPath _answer;
    uint64_t _lastId = 0;

    std::vector<AvoidanceAgent*> _agents;
    std::vector<AvoidanceDisc> _others;
    AvoidanceSolver _solver;
};

}  // namespace engine

#pragma once

#include <deque>

#include "engine/base/Ref.h"
#include "engine/navigation/AvoidanceSolver.h"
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

    PathRequest Request(const Object* owner, Vec3 start, Vec3 goal, Navigation::PathCallback onComplete);
    bool IsPending(PathRequest request) const;
    void Cancel(PathRequest request);

    void AddAgent(AvoidanceAgent& agent) { _agents.push_back(&agent); }
    void RemoveAgent(AvoidanceAgent& agent) { std::erase(_agents, &agent); }
    /// Another agent than `agent` that stands still closer to `point` than their two radii, or null.
    const AvoidanceAgent* FindStanding(const AvoidanceAgent& agent, Vec3 point) const;
    /// Where the agents other than `agent` that stand still within `range` of `point` keep it out of, when it keeps
    /// `room` from them.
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

    Ref<NavigationSurface> _surface;
    std::deque<Pending> _pending;
    uint64_t _lastId = 0;

    std::vector<AvoidanceAgent*> _agents;
    std::vector<AvoidanceDisc> _others;
    AvoidanceSolver _solver;
};

}  // namespace engine

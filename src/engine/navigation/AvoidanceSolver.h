#pragma once

#include <memory>
#include <span>

#include "engine/navigation/NavMesh.h"

class dtObstacleAvoidanceQuery;

namespace engine {

/// A walker or a movable obstacle as others see it: a disc on the floor. Velocities are horizontal.
struct AvoidanceDisc {
    Vec3 position;
    float radius = 0.3f;
    Vec3 velocity;
    Vec3 wantedVelocity;
    bool walks = false;  ///< It gives way as others do, and may be squeezed past.
};

/// Picks the velocity nearest to the wanted one that runs into nobody soon, trusting the others to give way as well.
class AvoidanceSolver {
public:
    static constexpr int MaxNeighbours = 6;
    static constexpr float Range = 3.0f;  ///< Metres beyond which others do not matter.

    AvoidanceSolver();

    /// `others` may be any discs but `self`; the nearest few count. Walls only keep a dodge from leaving the ground:
    /// with nobody near, the answer is exactly the wanted velocity. `self.radius` is the room that it keeps from those
    /// who stand still; from those who walk, and give way as well, it keeps `walkingRadius`, which may be less.
    Vec3 Solve(const AvoidanceDisc& self, float walkingRadius, float maxSpeed, std::span<const AvoidanceDisc> others,
               std::span<const NavWall> walls);

private:
    struct Candidate {
        float distanceSqr;
        size_t index;
        auto operator<=>(const Candidate&) const = default;
    };

    bool AddNeighbours(const AvoidanceDisc& self, float sampledRadius, std::span<const AvoidanceDisc> others);
    Vec3 PushApart(Vec3 position, float radius) const;
    void AddWalls(Vec3 position, std::span<const NavWall> walls);
    std::span<const Candidate> NearestCandidates(size_t count);

    std::shared_ptr<dtObstacleAvoidanceQuery> _query;
    std::vector<Candidate> _candidates;
};

}  // namespace engine

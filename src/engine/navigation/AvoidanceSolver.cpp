#include "engine/navigation/AvoidanceSolver.h"

#include <algorithm>

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourObstacleAvoidance.h>

#include "engine/base/Geometry.h"

namespace engine {
namespace {

constexpr int MaxWalls = 8;
constexpr float PushRate = 8;  // Metres per second, for each metre of overlap.
constexpr float Berth = 1.4f;  // Advice is only partly followed, so it aims wide.
constexpr float WallRange = 1.5f;
static_assert(WallRange <= NavMesh::WallReach, "the walkers are handed only the walls within the mesh's reach");
constexpr float MaxHeightDifference = 2.0f;

constexpr dtObstacleAvoidanceParams Sampling{
    .velBias = 0.5f,
    .weightDesVel = 2.0f,
    .weightCurVel = 0.75f,
    .weightSide = 0.75f,
    .weightToi = 2.5f,
    .horizTime = 2.0f,
    .gridSize = 33,
    .adaptiveDivs = 7,
    .adaptiveRings = 2,
    .adaptiveDepth = 4,
};

/// Takes away what would carry a walker over the nearest edge, and leads one who is beyond it back.
Vec3 KeepToGround(Vec3 position, Vec3 velocity, std::span<const NavWall> walls) {
    const NavWall* nearest = nullptr;
    Vec3 toEdge(WallRange, 0, 0);
    for (const NavWall& wall : walls) {
        if (Abs(wall.from.y - position.y) > MaxHeightDifference) continue;
        const Vec3 offset = ClosestPointOnSegment(Flat(position), Flat(wall.from), Flat(wall.to)) - Flat(position);
        if (LengthSquared(offset) >= LengthSquared(toEdge)) continue;
        nearest = &wall;
        toEdge = offset;
    }
    if (!nearest) return velocity;

    const Vec3 facing = Normalized(Cross(Vector::Up, nearest->to - nearest->from));
    const Vec3 inwards = IsZero(toEdge) ? facing : Normalized(toEdge) * Sign(Dot(toEdge, facing));
    const float leastInwardSpeed = Dot(toEdge, inwards) * PushRate;
    return velocity + inwards * Max(leastInwardSpeed - Dot(velocity, inwards), 0);
}

}  // namespace

AvoidanceSolver::AvoidanceSolver() : _query(dtAllocObstacleAvoidanceQuery(), dtFreeObstacleAvoidanceQuery) {
    if (!_query->init(MaxNeighbours, MaxWalls)) throw std::bad_alloc();
}

Vec3 AvoidanceSolver::Solve(const AvoidanceDisc& self, float walkingRadius, float maxSpeed,
                            std::span<const AvoidanceDisc> others, std::span<const NavWall> walls) {
    _query->reset();
    walkingRadius = Min(walkingRadius, self.radius);
    if (!(maxSpeed > 0) || !AddNeighbours(self, walkingRadius * Berth, others)) return self.wantedVelocity;
    const Vec3 push = PushApart(self.position, walkingRadius);
    AddWalls(self.position, walls);

    Vec3 velocity;
    _query->sampleVelocityAdaptive(&self.position.x, walkingRadius * Berth, maxSpeed, &self.velocity.x,
                                   &self.wantedVelocity.x, &velocity.x, &Sampling);
    return ClampLength(KeepToGround(self.position, velocity + push, walls), maxSpeed);
}

// Sampling looks ahead, and has no good answer once two discs overlap.
Vec3 AvoidanceSolver::PushApart(Vec3 position, float radius) const {
    Vec3 push;
    for (int i = 0; i < _query->getObstacleCircleCount(); ++i) {
        const dtObstacleCircle& other = *_query->getObstacleCircle(i);
        const Vec3 away = Flat(position - Vec3(other.p[0], other.p[1], other.p[2]));
        push += Normalized(away) * (Max(radius + other.rad - Length(away), 0) * PushRate);
    }
    return push;
}

// Those who walk give way too, and one held up squeezes past them. Those who stand still do not, and it squeezes less
// past them: were it to steer into a gap between two of them that the step keeping it off them forbids, going round
// the one would take it into the other. It sees each of them no nearer than the room it keeps from them, though never
// wider than it aims past others.
bool AvoidanceSolver::AddNeighbours(const AvoidanceDisc& self, float sampledRadius,
                                    std::span<const AvoidanceDisc> others) {
    _candidates.clear();
    for (size_t i = 0; i < others.size(); ++i) {
        const Vec3 offset = others[i].position - self.position;
        const float distanceSqr = offset.x * offset.x + offset.z * offset.z;
        // Two discs on the very same spot have no side to pass on, and the library would divide by zero.
        if (distanceSqr > 1e-8f && distanceSqr < Range * Range && std::abs(offset.y) < MaxHeightDifference) {
            _candidates.push_back({distanceSqr, i});
        }
    }
    for (const Candidate& candidate : NearestCandidates(MaxNeighbours)) {
        const AvoidanceDisc& other = others[candidate.index];
        const float radius = other.walks ? other.radius : other.radius + Max(self.radius - sampledRadius, 0);
        _query->addCircle(&other.position.x, radius, &other.velocity.x, &other.wantedVelocity.x);
    }
    return !_candidates.empty();
}

void AvoidanceSolver::AddWalls(Vec3 position, std::span<const NavWall> walls) {
    _candidates.clear();
    for (size_t i = 0; i < walls.size(); ++i) {
        const NavWall& wall = walls[i];
        // Walls seen from behind are left out, so that a walker who strayed off the ground may step back on.
        if (dtTriArea2D(&position.x, &wall.from.x, &wall.to.x) < 0) continue;
        if (std::abs(wall.from.y - position.y) > MaxHeightDifference) continue;
        float along = 0;
        const float distanceSqr = dtDistancePtSegSqr2D(&position.x, &wall.from.x, &wall.to.x, along);
        if (distanceSqr < WallRange * WallRange) _candidates.push_back({distanceSqr, i});
    }
    for (const Candidate& candidate : NearestCandidates(MaxWalls)) {
        _query->addSegment(&walls[candidate.index].from.x, &walls[candidate.index].to.x);
    }
}

std::span<const AvoidanceSolver::Candidate> AvoidanceSolver::NearestCandidates(size_t count) {
    count = std::min(count, _candidates.size());
    std::ranges::partial_sort(_candidates, _candidates.begin() + count);
    return {_candidates.data(), count};
}

}  // namespace engine

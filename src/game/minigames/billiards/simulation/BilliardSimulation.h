#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Math.h"

namespace fernwick {

using engine::Rect;
using engine::Vec2;

/// One ball on the table plane: x is the world's X and y the world's Z.
struct BilliardSimBall {
    Vec2 Position;
    Vec2 Velocity;  ///< Metres a second.
    float Radius = 0;
    float Drag = 0;        ///< Per second.
    bool Active = false;   ///< False once pocketed: it no longer moves, meets anything or keeps the table unsettled.
    int SourceIndex = -1;  ///< The caller's number for the ball this stands for.
};

/// The playing face of a cushion, seen from one side only: balls meet it moving against its normal.
struct BilliardRailSegment {
    Vec2 Start;
    Vec2 End;
    Vec2 Normal;   ///< Unit, from the cushion into the field.
    Vec2 Tangent;  ///< Unit, from Start to End.
    float Length = 0;
    float Restitution = 1;
};

/// A cushion's body, for pushing out a ball that got inside it.
struct BilliardRailBox {
    Vec2 Center;
    Vec2 AxisU;
    float HalfU = 0;
    Vec2 AxisV;
    float HalfV = 0;
    float Restitution = 1;

    /// A cushion that was left out of the table's geometry.
    bool IsEmpty() const { return AxisU == Vec2(0) && AxisV == Vec2(0); }
};

struct BilliardPocket {
    Vec2 Center;
    float CaptureRadius = 0;  ///< A ball drops when its centre reaches this circle.
};

enum class BilliardSimEventType { BallsCollided = 0, BallHitRail = 1, BallPocketed = 2 };

/// One impact of a step. For two balls, BallIndex is the lower and the centres are both balls' at the impact; for a
/// cushion, OtherIndex is the cushion and OtherCenter the point of contact; for a pocket, the pocket and its centre.
struct BilliardSimEvent {
    BilliardSimEventType Type = BilliardSimEventType::BallsCollided;
    int BallIndex = -1;
    int OtherIndex = -1;
    Vec2 BallCenter;
    Vec2 OtherCenter;
    float ImpactSpeed = 0;  ///< Closing speed for two balls, never below 0; the ball's speed otherwise.
};

/// A small two-dimensional pool table that moves from impact to impact within each step, so that the same start
/// always plays out the same way, to the bit. Balls weigh the same and do not spin. Nothing in a step allocates.
class BilliardSimulation {
public:
    static constexpr int MaxBalls = 32;
    static constexpr float Epsilon = 1e-6f;

    /// Keeps the spans' storage, which must outlive the simulation's use of it.
    void Configure(std::span<const BilliardRailSegment> rails, std::span<const BilliardRailBox> railBoxes,
                   std::span<const BilliardPocket> pockets, const Rect& tableBounds, float ballRestitution,
                   float railRestitution, float railEndExtension, float stopSpeed, float rollingFriction,
                   int maxImpactEventsPerStep);

    void ClearBalls();
    /// The new ball's index, or -1 when the table is full.
    int AddBall(Vec2 position, Vec2 velocity, float radius, float drag, int sourceIndex);
    void SetVelocity(int index, Vec2 velocity);
    BilliardSimBall GetBall(int index) const;
    int BallCount() const { return _ballCount; }
    bool IsSettled() const { return _settled; }

    /// Clears the list, then adds one event for each impact resolved, in order.
    void Step(float dt, std::vector<BilliardSimEvent>& events);
    /// Pushes overlapping balls apart; only their positions change.
    void SanitizeOverlaps();

    // The pieces of a step. Each test gives the time of impact within `remaining`, or false.
    static bool TryCircleImpact(Vec2 position, Vec2 velocity, Vec2 center, float radius, float remaining, float& t);
    bool TryRailImpact(const BilliardSimBall& ball, const BilliardRailSegment& rail, float remaining, float& t) const;
    static bool TryBallImpact(const BilliardSimBall& a, const BilliardSimBall& b, float remaining, float& t);
    void AdvanceAll(float t);
    void ResolveImpact(BilliardSimEventType type, int i, int j, std::vector<BilliardSimEvent>& events);
    void ResolveRailBoxPenetration();

private:
    BilliardSimBall& At(int index);
    const BilliardSimBall& At(int index) const;

    std::array<BilliardSimBall, MaxBalls> _balls{};
    int _ballCount = 0;
    std::span<const BilliardRailSegment> _rails;
    std::span<const BilliardRailBox> _railBoxes;
    std::span<const BilliardPocket> _pockets;
    Rect _bounds;
    float _ballRestitution = 1;
    float _railRestitution = 1;  ///< Only for the bounds; cushions carry their own.
    float _railEndExtension = 0;
    float _stopSpeed = 0.06f;
    float _rollingFriction = 0;
    int _maxImpactEventsPerStep = 8;
    bool _settled = true;
};

}  // namespace fernwick

/*
 * Moves the balls in a plane by going from impact to impact. Step slows the balls, finds the
 * earliest hit on a pocket, a rail or another ball, advances all balls to that moment, resolves it
 * and repeats until the time or the impact budget runs out. Passes over overlaps, rail boxes and
 * table bounds then correct what the impacts left. Configure comes before the first Step, and
 * balls are added before their velocities are set by index. The caller reads the outcome from the
 * event list, which holds one step's events.
 */
#include "game/minigames/billiards/simulation/BilliardSimulation.h"

#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

namespace fernwick {

namespace {

float Dot2(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float LengthSquared2(Vec2 v) { return Dot2(v, v); }
float Clamped(float value, float limit) { return value < -limit ? -limit : value > limit ? limit : value; }

// Mirrors v about the surface with unit normal n and scales the whole result, so speed along the
// surface is lost too. With v (3, -4), n (0, 1) and restitution 0.5 the mirror gives (3, 4) and
// the result is (1.5, 2).
Vec2 Reflected(Vec2 v, Vec2 n, float restitution) { return (v - 2.0f * Dot2(v, n) * n) * restitution; }

}  // namespace

void BilliardSimulation::Configure(std::span<const BilliardRailSegment> rails,
                                   std::span<const BilliardRailBox> railBoxes, std::span<const BilliardPocket> pockets,
                                   const Rect& tableBounds, float ballRestitution, float railRestitution,
                                   float railEndExtension, float stopSpeed, float rollingFriction,
                                   int maxImpactEventsPerStep) {
    _rails = rails;
    _railBoxes = railBoxes;
    _pockets = pockets;
    _bounds = tableBounds;
    _ballRestitution = ballRestitution;
    _railRestitution = railRestitution;
    _railEndExtension = railEndExtension;
    _stopSpeed = stopSpeed;
    // Negative friction would speed the balls up.
    _rollingFriction = rollingFriction < 0 ? 0 : rollingFriction;
    // With a budget of 0 the impact loop would never run, and balls would cross pockets and each
    // other unnoticed.
    _maxImpactEventsPerStep = maxImpactEventsPerStep < 1 ? 1 : maxImpactEventsPerStep;
}

void BilliardSimulation::ClearBalls() {
    _ballCount = 0;
    _settled = true;
}

// Returns the ball's index, or -1 when the table is full. An index stays good until ClearBalls,
// because a pocketed ball is only made inactive and keeps its slot.
int BilliardSimulation::AddBall(Vec2 position, Vec2 velocity, float radius, float drag, int sourceIndex) {
    if (_ballCount >= MaxBalls) return -1;
    _balls[_ballCount] = {.Position = position,
                          .Velocity = velocity,
                          .Radius = radius,
                          .Drag = drag,
                          .Active = true,
                          .SourceIndex = sourceIndex};
    return _ballCount++;
}

BilliardSimBall& BilliardSimulation::At(int index) {
    // Tested against the count and not against Active, so a pocketed ball can still be read.
    if (index < 0 || index >= _ballCount) {
        throw std::out_of_range(fmt::format("The billiard table holds no ball {} but {}", index, _ballCount));
    }
    return _balls[index];
}

const BilliardSimBall& BilliardSimulation::At(int index) const {
    // Casting const away does no harm here, as the other overload only checks the index and
    // returns the element.
    return const_cast<BilliardSimulation*>(this)->At(index);
}

void BilliardSimulation::SetVelocity(int index, Vec2 velocity) {
    At(index).Velocity = velocity;
    if (LengthSquared2(velocity) > 0) _settled = false;
}

BilliardSimBall BilliardSimulation::GetBall(int index) const { return At(index); }

// Finds when a moving point first meets a circle, by solving |d + v t| = radius for the smaller
// root. From d (-5, 0) with v (2, 0) and radius 1: a is 4, b is -20, c is 24, the discriminant is
// 16, and t is (20 - 4) / 8 = 2. Step passes a pocket's capture radius, so a ball drops when its
// centre gets there, not its edge.
bool BilliardSimulation::TryCircleImpact(Vec2 position, Vec2 velocity, Vec2 center, float radius, float remaining,
                                         float& t) {
    t = 0;
    const float a = LengthSquared2(velocity);
    if (a < Epsilon) return false;
    const Vec2 d = position - center;
    const float c = LengthSquared2(d) - radius * radius;
    // Already inside: it counts as a hit at time 0, but only while the ball heads inward.
    if (c <= 0) return Dot2(velocity, d) < 0;
    const float b = 2 * Dot2(velocity, d);
    if (b >= 0) return false;
    const float disc = b * b - 4 * a * c;
    if (disc < 0) return false;
    const float hit = (-b - std::sqrt(disc)) / (2 * a);
    if (hit < 0 || hit > remaining) return false;
    t = hit;
    return true;
}

bool BilliardSimulation::TryRailImpact(const BilliardSimBall& ball, const BilliardRailSegment& rail, float remaining,
                                       float& t) const {
    t = 0;
    const float vn = Dot2(ball.Velocity, rail.Normal);
    if (vn >= -Epsilon) return false;
    const float dist = Dot2(ball.Position - rail.Start, rail.Normal);
    // The ball touches when its centre is one radius from the face. Radius 0.03, distance 0.13 and
    // a normal speed of -2 give -0.1 / -2 = 0.05.
    float hit = (ball.Radius - dist) / vn;
    if (hit < 0) {
        if (dist >= ball.Radius) return false;
        // A negative time means that the ball already overlaps the face while moving into it, so
        // it bounces now.
        hit = 0;
    }
    if (hit > remaining) return false;
    // The face counts as its whole line within the window: its ends are not corners.
    const float along = Dot2(ball.Position + ball.Velocity * hit - rail.Start, rail.Tangent);
    // A rail 1 long with an extension of 0.01 is hit from -0.01 to 1.01 along its tangent.
    if (along < -_railEndExtension || along > rail.Length + _railEndExtension) return false;
    t = hit;
    return true;
}

// Treats a as standing still and b as moving with their relative velocity, which makes it the
// circle test with the two radii added.
bool BilliardSimulation::TryBallImpact(const BilliardSimBall& a, const BilliardSimBall& b, float remaining, float& t) {
    t = 0;
    const Vec2 dv = b.Velocity - a.Velocity;
    const float speedSquared = LengthSquared2(dv);
    if (speedSquared < Epsilon) return false;
    const Vec2 dp = b.Position - a.Position;
    // Pairs that are parting never hit. Without this, two balls that had just bounced and still
    // touched would collide again at time 0 and eat up the impact budget.
    if (Dot2(dp, dv) >= 0) return false;
    const float reach = a.Radius + b.Radius;
    const float c = LengthSquared2(dp) - reach * reach;
    if (c <= 0) return true;
    const float bq = 2 * Dot2(dp, dv);
    const float disc = bq * bq - 4 * speedSquared * c;
    if (disc < 0) return false;
    const float hit = (-bq - std::sqrt(disc)) / (2 * speedSquared);
    if (hit < 0 || hit > remaining) return false;
    t = hit;
    return true;
}

// Inactive balls stay where they dropped. The others move by the same time, so that their
// positions belong to one moment when an impact is resolved.
void BilliardSimulation::AdvanceAll(float t) {
    for (int i = 0; i < _ballCount; ++i) {
        if (_balls[i].Active) _balls[i].Position += _balls[i].Velocity * t;
    }
}

// What j indexes depends on the type: a rail, a pocket or the second ball.
void BilliardSimulation::ResolveImpact(BilliardSimEventType type, int i, int j, std::vector<BilliardSimEvent>& events) {
    BilliardSimBall& ball = At(i);
    if (type == BilliardSimEventType::BallHitRail) {
        const BilliardRailSegment& rail = _rails[j];
        // Taken before the bounce, so the event tells how hard the ball struck.
        const float speed = std::sqrt(LengthSquared2(ball.Velocity));
        ball.Velocity = Reflected(ball.Velocity, rail.Normal, rail.Restitution);
        events.push_back({type, i, j, ball.Position, ball.Position - rail.Normal * ball.Radius, speed});
        return;
    }
    if (type == BilliardSimEventType::BallPocketed) {
        // It drops with the speed it had, which the caller hands on to whatever drops it.
        ball.Active = false;
        events.push_back({type, i, j, ball.Position, _pockets[j].Center, std::sqrt(LengthSquared2(ball.Velocity))});
        return;
    }
    BilliardSimBall& other = At(j);
    const Vec2 d = other.Position - ball.Position;
    const float distance = std::sqrt(LengthSquared2(d));
    // Two centres on one spot give no normal; the x axis stands in, which avoids a division by
    // zero.
    const Vec2 n = distance > Epsilon ? d / distance : Vec2(1, 0);
    const float closing = Dot2(n, ball.Velocity) - Dot2(n, other.Velocity);
    if (closing > 0) {
        // Balls count as equal in mass, so each takes half the exchange. At restitution 0.9, a
        // ball closing at 2 on one at rest gives k = 2 * 1.9 * 0.5 = 1.9: it keeps 0.1 and the
        // other leaves with 1.9, the sum still 2.
        const float k = closing * (_ballRestitution + 1) * 0.5f;
        ball.Velocity -= n * k;
        other.Velocity += n * k;
    }
    events.push_back(
        {BilliardSimEventType::BallsCollided, i, j, ball.Position, other.Position, closing > 0 ? closing : 0});
}

// Pushes overlapping balls apart by position alone, leaving velocities as they are. Freeing one
// pair can press a ball into a third, hence the repeated passes, though a tight cluster may still
// overlap a little after the fourth.
void BilliardSimulation::SanitizeOverlaps() {
    for (int pass = 0; pass < 4; ++pass) {
        for (int i = 0; i < _ballCount; ++i) {
            BilliardSimBall& a = _balls[i];
            if (!a.Active) continue;
            for (int j = i + 1; j < _ballCount; ++j) {
                BilliardSimBall& b = _balls[j];
                if (!b.Active) continue;
                const Vec2 d = b.Position - a.Position;
                const float reach = a.Radius + b.Radius;
                const float distanceSquared = LengthSquared2(d);
                if (distanceSquared >= reach * reach) continue;
                // Balls on one spot have no line between them; they part along x.
                const bool coincident = distanceSquared <= Epsilon;
                const float distance = coincident ? 0 : std::sqrt(distanceSquared);
                const Vec2 n = coincident ? Vec2(1, 0) : d / distance;
                // Each ball gives way by half the overlap: with radii of 0.03 and centres 0.05
                // apart, both move 0.005.
                const float push = (reach - distance) * 0.5f;
                a.Position -= n * push;
                b.Position += n * push;
            }
        }
    }
}

// Catches moving balls that have got into a rail's solid box, by comparing the centre with the
// closest point of the box. Balls at rest are not moved.
void BilliardSimulation::ResolveRailBoxPenetration() {
    for (int i = 0; i < _ballCount; ++i) {
        BilliardSimBall& ball = _balls[i];
        if (!ball.Active || LengthSquared2(ball.Velocity) < Epsilon) continue;
        for (const BilliardRailBox& box : _railBoxes) {
            if (box.IsEmpty()) continue;
            const Vec2 offset = ball.Position - box.Center;
            const float u = Dot2(offset, box.AxisU);
            const float w = Dot2(offset, box.AxisV);
            const Vec2 closest = box.Center + box.AxisU * Clamped(u, box.HalfU) + box.AxisV * Clamped(w, box.HalfV);
            const Vec2 d = ball.Position - closest;
            // The small slack leaves a ball that merely touches the box alone, where rounding
            // would otherwise have it corrected again and again.
            const float tolerated = ball.Radius - 0.0005f;
            const float distanceSquared = LengthSquared2(d);
            if (distanceSquared >= tolerated * tolerated) continue;
            Vec2 n;
            if (distanceSquared > Epsilon) {
                n = d / std::sqrt(distanceSquared);
                // The centre is still outside the box, so the ball is set back along the line from
                // the closest point until it just touches.
                ball.Position = closest + n * ball.Radius;
            } else if (box.HalfU - std::abs(u) <= box.HalfV - std::abs(w)) {
                // The centre is inside the box, where the closest point is the centre itself and
                // gives no direction. The ball leaves by the nearer face: with half sizes 0.5 and
                // 0.05 and offsets 0.2 and 0.04, the depths are 0.3 and 0.01, so it goes out along
                // V instead.
                n = box.AxisU * (u >= 0 ? 1.0f : -1.0f);
                ball.Position = box.Center + n * box.HalfU + box.AxisV * Clamped(w, box.HalfV) + n * ball.Radius;
            } else {
                n = box.AxisV * (w >= 0 ? 1.0f : -1.0f);
                ball.Position = box.Center + box.AxisU * Clamped(u, box.HalfU) + n * box.HalfV + n * ball.Radius;
            }
            // A ball already on its way out keeps its velocity; mirroring it would send it back
            // in.
            if (Dot2(ball.Velocity, n) < 0) ball.Velocity = Reflected(ball.Velocity, n, box.Restitution);
        }
    }
}

// Slowing comes once, before the impacts, so between two impacts the balls run straight at
// constant speed, which the impact tests rely on.
void BilliardSimulation::Step(float dt, std::vector<BilliardSimEvent>& events) {
    events.clear();
    for (int i = 0; i < _ballCount; ++i) {
        BilliardSimBall& ball = _balls[i];
        if (!ball.Active || LengthSquared2(ball.Velocity) < Epsilon) continue;
        // Dividing, unlike subtracting a share, can't turn the velocity round however long the
        // step, given a drag that isn't negative. At drag 1 and dt 0.02, a speed of 1.02 becomes
        // 1; friction of 0.5 then takes 0.01 more and leaves 0.99.
        ball.Velocity = ball.Velocity / (1 + ball.Drag * dt);
        const float speed = std::sqrt(LengthSquared2(ball.Velocity));
        const float slower = speed - _rollingFriction * dt;
        // Friction that would take more than the speed left stops the ball rather than reversing
        // it.
        if (slower <= 0 || speed <= 1e-5f) {
            ball.Velocity = Vec2(0);
        } else {
            ball.Velocity = ball.Velocity / speed * slower;
        }
    }

    float remaining = dt;
    int impacts = 0;
    if (dt > Epsilon) {
        while (impacts < _maxImpactEventsPerStep && _ballCount >= 1) {
            // Starting from the time left, with a strict comparison, leaves an impact exactly at
            // the end of the step to the next one.
            float best = remaining;
            bool found = false;
            BilliardSimEventType type = BilliardSimEventType::BallsCollided;
            int first = -1;
            int second = -1;
            // Each test writes its time of impact into t; a candidate must come strictly sooner than the best so
            // far, so ties keep the one found first.
            float t = 0;
            const auto consider = [&](bool hit, BilliardSimEventType kind, int i, int j) {
                if (hit && t < best) {
                    best = t;
                    found = true;
                    type = kind;
                    first = i;
                    second = j;
                }
            };
            // Pockets are tried before rails and rails before balls, so on a tie a ball drops
            // rather than bounces.
            for (int i = 0; i < _ballCount; ++i) {
                const BilliardSimBall& ball = _balls[i];
                if (!ball.Active || LengthSquared2(ball.Velocity) < Epsilon) continue;
                for (int j = 0; j < int(_pockets.size()); ++j) {
                    const bool hit = TryCircleImpact(ball.Position, ball.Velocity, _pockets[j].Center,
                                                     _pockets[j].CaptureRadius, remaining, t);
                    consider(hit, BilliardSimEventType::BallPocketed, i, j);
                }
            }
            for (int i = 0; i < _ballCount; ++i) {
                const BilliardSimBall& ball = _balls[i];
                if (!ball.Active || LengthSquared2(ball.Velocity) < Epsilon) continue;
                for (int j = 0; j < int(_rails.size()); ++j) {
                    const bool hit = TryRailImpact(ball, _rails[j], remaining, t);
                    consider(hit, BilliardSimEventType::BallHitRail, i, j);
                }
            }
            // Starting j after i tests a pair once. Balls at rest are not skipped here, since a
            // moving one may run into them.
            for (int i = 0; i < _ballCount; ++i) {
                if (!_balls[i].Active) continue;
                for (int j = i + 1; j < _ballCount; ++j) {
                    if (!_balls[j].Active) continue;
                    const bool hit = TryBallImpact(_balls[i], _balls[j], remaining, t);
                    consider(hit, BilliardSimEventType::BallsCollided, i, j);
                }
            }
            if (!found) break;
            AdvanceAll(best);
            // Later impacts are timed from the new positions, so only the rest of the step is left
            // to them.
            remaining -= best;
            ResolveImpact(type, first, second, events);
            ++impacts;
            if (remaining <= Epsilon) break;
        }
    }
    // Covers the time after the last impact. If the budget ran out, the balls go this stretch
    // without any impact test and may end up inside each other, which the next line deals with.
    if (remaining > 0) AdvanceAll(remaining);
    if (impacts >= _maxImpactEventsPerStep) SanitizeOverlaps();
    ResolveRailBoxPenetration();

    // The last barrier, for balls that got past the rails. It holds the centres, not the edges,
    // inside the bounds, turns only the velocity component that points outward, and records no
    // event.
    const float xMax = _bounds.x + _bounds.width;
    const float yMax = _bounds.y + _bounds.height;
    bool moving = false;
    for (int i = 0; i < _ballCount; ++i) {
        BilliardSimBall& ball = _balls[i];
        if (!ball.Active) continue;
        if (ball.Position.x < _bounds.x) {
            ball.Position.x = _bounds.x;
            if (ball.Velocity.x < 0) ball.Velocity.x *= -_railRestitution;
        }
        if (ball.Position.x > xMax) {
            ball.Position.x = xMax;
            if (ball.Velocity.x > 0) ball.Velocity.x *= -_railRestitution;
        }
        if (ball.Position.y < _bounds.y) {
            ball.Position.y = _bounds.y;
            if (ball.Velocity.y < 0) ball.Velocity.y *= -_railRestitution;
        }
        if (ball.Position.y > yMax) {
            ball.Position.y = yMax;
            if (ball.Velocity.y > 0) ball.Velocity.y *= -_railRestitution;
        }
        // The stop speed has to be above 0 for the table to settle: at 0 even a motionless ball
        // would fail this test and count as moving.
        if (std::sqrt(LengthSquared2(ball.Velocity)) < _stopSpeed) {
            ball.Velocity = Vec2(0);
        } else {
            moving = true;
        }
    }
    // A table with no active balls counts as settled too.
    _settled = !moving;
}

}  // namespace fernwick

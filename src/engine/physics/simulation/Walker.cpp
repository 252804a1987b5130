#include "engine/physics/simulation/Walker.h"

#include "engine/physics/Collider.h"

namespace engine::physics {
namespace {

constexpr int MaxSlides = 4;
constexpr float Tolerance = 0.005f;

/// Part of a body that is moved rather than pushed about.
bool IsMover(const Fixture& fixture) { return fixture.body && !fixture.body->IsDynamic(); }

/// Pushed about by whatever meets it, and held by nothing.
bool IsLoose(const Body* body) { return IsDynamic(body) && body->constraints.empty(); }

}  // namespace

Walker::Outcome Walker::Walk(Vec3 displacement, bool wasGrounded) const {
    const Vec3 start = Freed(_capsule.pose.position);
    const bool keepsToGround = wasGrounded && displacement.y <= 0;
    const Outcome level = *Stride(start, displacement, 0, keepsToGround);

    const auto progress = [&](const Outcome& outcome) {
        return Dot(outcome.position - start, Normalized(Flat(displacement)));
    };
    const bool wasHeldUp = progress(level) < Length(Flat(displacement)) * 0.99f;
    if (!keepsToGround || !wasHeldUp) return level;

    std::optional<Outcome> lifted = Stride(start, displacement, _gait.stepHeight, true);
    if (!lifted || progress(*lifted) <= progress(level) + 1e-4f) return level;
    lifted->bump = level.bump;
    if (!lifted->heldUpBy) lifted->heldUpBy = level.heldUpBy;
    return *lifted;
}

std::optional<Walker::Outcome> Walker::Stride(Vec3 start, Vec3 displacement, float lift, bool keepsToGround) const {
    Outcome outcome{start};
    float rise = Max(displacement.y, 0) + lift;
    if (const auto ceiling = Cast(start, Vector::Up * rise)) rise = Max(ceiling->distance, 0);
    outcome.position.y += rise;

    SlideAcross(outcome, Flat(displacement));
    if (displacement.y > 0) return outcome;

    const float drop = rise - displacement.y;
    const auto below = Cast(outcome.position, Vector::Down * (drop + (keepsToGround ? _gait.stepHeight : Tolerance)));
    // A step is taken only up onto what stays put: a loose thing in the way is shoved instead, or a crate, a bottle or
    // a sign would be a stair onto the counters. What hangs together by joints, as the limbs of somebody lying on the
    // floor, is stepped over as before.
    if (lift > 0 && below && IsLoose(below->fixture->body)) return {};
    if (below && IsFooting(*below, Min(FeetHeight(start), FeetHeight(outcome.position) - below->distance))) {
        outcome.position.y -= below->distance;
        outcome.grounded = true;
    } else if (lift > 0) {
        return {};
    } else {
        SlideDown(outcome, Vector::Down * drop);
    }
    return outcome;
}

void Walker::SlideAcross(Outcome& outcome, Vec3 motion) const {
    const Vec3 wanted = motion;
    for (int slide = 0; slide < MaxSlides && Dot(motion, wanted) > 0; ++slide) {
        const std::optional<Block> block = Cast(outcome.position, motion);
        const Vec3 advance = block ? Normalized(motion) * Max(block->distance, 0) : motion;
        outcome.position += advance;
        if (!block) return;

        motion -= advance;
        if (block->normal.y >= _gait.leastGroundNormalY) {
            motion.y = -Dot(Flat(motion), block->normal) / block->normal.y;
        } else {
            // What is too steep counts as an upright wall, or sliding along it would climb it.
            motion = ProjectOnPlane(Flat(motion), Flat(block->normal));
            outcome.heldUpBy = block->fixture;
        }
        if (IsDynamic(block->fixture->body)) outcome.bump = {block->fixture->body, block->normal};
    }
}

void Walker::SlideDown(Outcome& outcome, Vec3 motion) const {
    for (int slide = 0; slide < MaxSlides && !IsZero(motion); ++slide) {
        const std::optional<Block> block = Cast(outcome.position, motion);
        const Vec3 advance = block ? Normalized(motion) * Max(block->distance, 0) : motion;
        outcome.position += advance;
        if (!block) return;
        if (IsFooting(*block, FeetHeight(outcome.position))) break;
        motion = ProjectOnPlane(motion - advance, block->normal);
    }
    // Ground, or wedged between steep things, where it must still be able to jump out.
    outcome.grounded = !IsZero(motion);
}

bool Walker::IsFooting(const Block& block, float feetHeight) const {
    if (block.point.y - feetHeight > _gait.stepHeight + Tolerance || block.normal.y <= 0) return false;
    if (block.normal.y >= _gait.leastGroundNormalY) return true;

    // The round foot meets the edge of a step at a steep angle. What counts is the surface just behind the edge.
    constexpr float Behind = 0.01f;
    constexpr float Above = 0.1f;
    const Vec3 origin = block.point - Normalized(Flat(block.normal)) * Behind + Vector::Up * Above;
    const auto surface = block.fixture->HitByRay(origin, Vector::Down * (2 * Above));
    return surface && surface->separation.normal.y >= _gait.leastGroundNormalY;
}

bool Walker::IsObstacle(const Fixture& fixture) const {
    return !fixture.filter.trigger && _world.FiltersAllow(_capsule, fixture) &&
           !fixture.owner->Owner().IsChildOf(_capsule.owner->Owner());
}

void Walker::Enclosures::Add(const Fixture& fixture) {
    if (count < int(fixtures.size()) &&
        std::find(fixtures.begin(), fixtures.begin() + count, &fixture) == fixtures.begin() + count)
        fixtures[count++] = &fixture;
}

bool Walker::Enclosures::Hold(Vec3 point) const {
    return std::any_of(fixtures.begin(), fixtures.begin() + count, [&](const Fixture* fixture) {
        return fixture->SeparationOf({ConvexShape(), {point}}).gap < 0;
    });
}

std::optional<Walker::Block> Walker::Cast(Vec3 position, Vec3 motion) const {
    if (IsZero(motion)) return {};
    Enclosures inside;
    const std::optional<Block> nearest = NearestBlock(position, motion, inside, nullptr);
    // Standing in a guest, the walker is also in reach of the limbs that the guest's body holds, which may bar every
    // way out but back. What lies within something that the walker is already in is no more of a wall than that is.
    if (nearest && IsMover(*nearest->fixture) && inside.Hold(nearest->point))
        return NearestBlock(position, motion, inside, &inside);
    return nearest;
}

std::optional<Walker::Block> Walker::NearestBlock(Vec3 position, Vec3 motion, Enclosures& inside,
                                                  const Enclosures* enclosed) const {
    const Vec3 direction = Normalized(motion);
    // The skin is measured along the normal, so a slanting surface must be seen from further off.
    const Vec3 lookAhead = motion + direction * (4 * _gait.skin);
    const Solid solid{_capsule.geometry.shape, {position}};
    const Bounds bounds = solid.shape.BoundsAt(solid.pose);

    std::optional<Block> nearest;
    const auto castAgainst = [&](const Fixture& fixture) {
        const auto castAgainstPiece = [&](const Solid& piece, int) {
            const std::optional<Impact> impact = Sweep(solid, lookAhead, piece);
            // Whatever moved into the capsule where it had no room to give way is no wall to it: the parts of that
            // may lie on every side of it, each barring another way out, and wedge it for good.
            if (impact && impact->StartedInside() && IsMover(fixture)) {
                inside.Add(fixture);
                return;
            }
            const float facing = impact ? -Dot(direction, impact->separation.normal) : 0;
            if (facing < 1e-3f) return;
            if (enclosed && IsMover(fixture) && enclosed->Hold(impact->separation.onSecond)) return;
            const float distance = impact->fraction * Length(lookAhead) - _gait.skin / Max(facing, 0.25f);
            if (distance < (nearest ? nearest->distance : Length(motion))) {
                nearest = {Max(distance, -_gait.skin), impact->separation.normal, impact->separation.onSecond,
                           &fixture};
            }
        };
        if (IsObstacle(fixture)) fixture.ForEachPiece(bounds, lookAhead, std::ref(castAgainstPiece));
        return 1.0f;
    };
    _world.Sweep(bounds, lookAhead, std::ref(castAgainst));
    return nearest;
}

Vec3 Walker::Freed(Vec3 position) const {
    const ConvexShape& shape = _capsule.geometry.shape;
    const float leastGap = _gait.skin / 2;
    Vec3 shoved;
    const auto pushOut = [&](const Fixture& fixture) {
        // Loose things are the ones to give way; the simulation sees to that.
        if (IsDynamic(fixture.body) || !IsObstacle(fixture)) return;
        const Separation separation = fixture.SeparationOf({shape, {position}}, leastGap);
        if (separation.gap >= leastGap) return;
        const Vec3 push = separation.normal * (leastGap - separation.gap);
        // What stands fast pushes straight out. Something that moves into the walker only carries it as far as
        // there is room: pressed against a wall, it must not force it through.
        if (IsMover(fixture)) {
            shoved += push;
        } else {
            position += push;
        }
    };
    for (int round = 0; round < MaxSlides; ++round) {
        const Vec3 before = position;
        shoved = {};
        _world.Overlap(shape.BoundsAt({position}).Padded(leastGap), std::ref(pushOut));
        if (!IsZero(shoved)) {
            const std::optional<Block> block = Cast(position, shoved);
            position += block ? Normalized(shoved) * Max(block->distance, 0) : shoved;
        }
        if (Approximately(position, before)) break;
    }
    return position;
}

}  // namespace engine::physics

#include "engine/physics/simulation/IslandSolver.h"
#include "engine/physics/simulation/Substeps.h"
#include "engine/physics/simulation/World.h"

namespace engine::physics {
namespace {

constexpr float RestBeforeSleep = 0.5f;  ///< Seconds.

/// Half the square of the speed of its rim. Small things count as larger, or they would doze off in mid-turn.
float EnergyPerMass(const Body& body) {
    constexpr float LeastRadius = 0.1f;
    return (LengthSquared(body.travel.linear) +
            LengthSquared(body.travel.angular * Max(body.Mass().radius, LeastRadius))) /
           2;
}

/// From the middle of a long shape to one end of the line that its surface keeps about as far from all round, in its
/// own space: a capsule's rod, or a box's longest side as far in from its ends as from its thinnest faces. Nothing for
/// any other shape.
Vec3 CoreHalf(const ConvexShape& shape) {
    const Vec3 extents = shape.Extents();
    if (shape.GetKind() == ConvexShape::Kind::Capsule) return Vector::Up * (extents.y - shape.Skin());
    if (shape.GetKind() != ConvexShape::Kind::Box) return {};
    const int longest = MajorAxis(extents);
    Vec3 half;
    half[longest] = extents[longest] - MinComponent(extents);
    return half;
}

/// What the step does not move, or moves only where it was sent, and so can stop a body that the solver has sent
/// elsewhere: the scenery for any body; and for one that is kept out of others when struck hard, what rests, and what
/// is carried along, such as a standing guest's bones, which an animation moves. What the same step solves is for the
/// solver alone.
bool IsObstacle(const Body& body, const Fixture& other) {
    if (!other.body) return true;
    return body.settings.continuous && (!other.body->IsAwake() || !other.body->IsDynamic());
}

/// By a joint between the two that lets them pass through each other, as a disco ball hangs from its mount.
bool IsKeptApart(const Body& body, const Body* other) {
    return other && std::ranges::any_of(body.constraints, [&](const Constraint* constraint) {
               return !constraint->bodiesCollide && constraint->Other(body) == other;
           });
}

/// How far the step takes a kinematic fixture: to where its body is sent, at an even pace.
Vec3 CarriedBy(const Fixture& fixture) {
    const Body* body = fixture.body;
    if (!body || body->IsDynamic() || !body->goal) return {};
    return (*body->goal * fixture.local).position - fixture.pose.position;
}

}  // namespace

void World::Step(float deltaTime) {
    _deltaTime = deltaTime;
    _moved.clear();
    _newsworthy.clear();

    for (Body* body : _awake) Prepare(*body);
    _broadphase.FindNewContacts();

    // The list grows while it is walked, as bodies wake their neighbours.
    WakeAroundStirred();
    for (size_t i = 0; i < _awake.size(); ++i) {
        if (!_awake[i]->IsDynamic()) WakeAroundKinematic(*_awake[i]);
    }
    _gathered.Clear();
    _islandStarts.clear();
    for (size_t i = 0; i < _awake.size(); ++i) {
        if (!_awake[i]->IsDynamic() || _awake[i]->gatheredAt == _step) continue;
        GatherIsland(*_awake[i]);
    }
    LayOutIslands();
    MoveIslands();
    for (const Island& island : _islands) SettleIsland(island);
    for (Body* body : _awake) Arrive(*body);
    DropDistantContacts();

    _broadphase.FindNewContacts();
    for (Body* body : _moved) {
        for (Fixture* fixture : body->fixtures) UpdateOverlaps(*fixture);
    }
    for (Fixture* fixture : _stirred) {
        UpdateOverlaps(*fixture);
        fixture->isStirred = false;
    }
    _stirred.clear();
    DropDistantContacts();

    for (Body* body : _moved) {
        for (Fixture* fixture : body->fixtures) fixture->displacement = {};
    }
    for (Body* body : _fallingAsleep) {
        RemoveFromAwake(*body);
        body->Stop();
        body->previousPose = body->pose;
    }
    _fallingAsleep.clear();
    ++_step;
}

// Prepared and brought to where it arrives, each of a step's awake bodies, several hundred of them in a crowd, took a
// call's saving and restoring of registers twice a step: both are written into the loops that walk them.
[[gnu::always_inline]] inline void World::Prepare(Body& body) {
    if (std::exchange(body.preparedAt, _step) == _step) return;

    if (body.IsDynamic()) {
        body.Accelerate(gravity, _deltaTime);
    } else {
        // It goes back to where the last step left it, and makes its way as a motion that others can feel.
        if (std::exchange(body.pose, body.settledPose) != body.settledPose) {
            for (Fixture* fixture : body.fixtures) fixture->Follow();
        }
        body.unfeltAt = 0;
        if (body.goal && !IsFelt(body)) {
            // Most of a far guest's bones, which have no collider while nobody is near them, and whose joints hold
            // other kinematic bones. They only have to get where they go.
            body.motion = body.approach = body.travel = Motion();
            body.unfeltAt = _step;
            body.previousPose = body.settledPose;
            return;
        }
    }
    body.previousPose = body.settledPose;

    // Where its centre of mass lies from its origin: the motion and the centre both start from it.
    const Vec3 arm = body.pose.rotation * body.Mass().center;
    if (!body.IsDynamic()) {
        body.motion = body.approach = body.travel =
            body.goal ? body.MotionBetween(body.pose, arm, *body.goal, _deltaTime) : Motion();
    }
    const Vec3 center = body.pose.position + arm;
    for (Fixture* fixture : body.fixtures) {
        const float reach = fixture->geometry.shape.TurningReach();
        const float turning = reach * Min(Length(body.motion.angular) * _deltaTime, 1);
        const Vec3 motion = body.motion.At(fixture->pose.position - center) * _deltaTime;
        _broadphase.Cover(*fixture, Swept(fixture->bounds.Padded(Contact::Margin + turning), motion), motion);
    }
}

bool World::IsFelt(const Body& body) { return !body.fixtures.empty() || body.dynamicLinks > 0; }

Motion World::MotionOf(const Body& body) const {
    if (body.unfeltAt == 0 || body.unfeltAt + 1 != _step) return body.motion;
    return body.MotionBetween(body.previousPose, body.settledPose, _deltaTime);
}

void World::CatchUp(Body& body) {
    if (body.unfeltAt == 0) return;
    body.motion = body.approach = body.travel = MotionOf(body);
    body.unfeltAt = 0;
}

void World::WakeAroundStirred() {
    for (const Fixture* fixture : _stirred) {
        for (const Contact* contact : fixture->contacts) {
            if (contact->isTrigger) continue;
            const Fixture& other = contact->Other(*fixture);
            if (contact->points.empty() && !fixture->bounds.Intersects(other.bounds)) continue;
            for (Body* body : {fixture->body, other.body}) {
                if (body && body->putToSleepAt != _step) Wake(body);
            }
        }
    }
}

[[gnu::always_inline]] inline void World::WakeAroundKinematic(Body& body) {
    if (!body.goal || *body.goal == body.pose) return;
    // Only a dynamic body can be woken.
    if (body.dynamicLinks > 0) {
        for (const Constraint* constraint : body.constraints) Wake(constraint->Other(body));
    }
    for (const Fixture* fixture : body.fixtures) {
        for (Contact* contact : fixture->contacts) {
            Body* other = contact->Other(*fixture).body;
            if (contact->isTrigger || !IsDynamic(other)) continue;
            const bool wasNear = !contact->points.empty();
            if (!wasNear && !other->IsAwake()) {
                if (!contact->first->leafBounds.Intersects(contact->second->leafBounds)) {
                    Visit(*contact);
                    continue;
                }
                contact->Collide(_deltaTime);
            }
            if (!contact->points.empty()) Wake(other);
        }
    }
}

void World::GatherIsland(Body& seed) {
    // Every island of the step lies in the same lists, one after another, so that no island keeps room of its own.
    const IslandStart start{_gathered.bodies.size(), _gathered.contacts.size(), _gathered.constraints.size(),
                            _gathered.parted.size()};
    Gather(&seed);
    for (size_t i = start.bodies; i < _gathered.bodies.size(); ++i) {
        const Body& body = *_gathered.bodies[i];
        for (Constraint* constraint : body.constraints) {
            if (std::exchange(constraint->visitedAt, _step) == _step) continue;
            _gathered.constraints.push_back(constraint);
            Gather(constraint->Other(body));
        }
        for (const Fixture* fixture : body.fixtures) {
            for (Contact* contact : fixture->contacts) {
                if (contact->isTrigger || !Visit(*contact)) continue;
                contact->Collide(_deltaTime);
                if (contact->points.empty()) {
                    _gathered.parted.push_back(contact);
                } else {
                    _gathered.contacts.push_back(contact);
                    Gather(contact->Other(*fixture).body);
                }
            }
        }
    }
    // The solver's answer depends a little on the order it takes things in. The order they were found in follows the
    // broadphase's tree, which any body anywhere reshapes; so they are solved in the order they were made.
    const auto contacts = std::span(_gathered.contacts).subspan(start.contacts);
    std::ranges::sort(contacts, {}, [](const Contact* contact) {
        return std::pair(Min(contact->first->id, contact->second->id), Max(contact->first->id, contact->second->id));
    });
    std::ranges::sort(std::span(_gathered.constraints).subspan(start.constraints), {}, &Constraint::order);
    _islandStarts.push_back(start);
}

void World::Gather(Body* body) {
    if (!IsDynamic(body) || std::exchange(body->gatheredAt, _step) == _step) return;
    if (!body->IsAwake()) Wake(body);
    Prepare(*body);
    _gathered.bodies.push_back(body);
}

void World::LayOutIslands() {
    _islands.resize(_islandStarts.size());
    const IslandStart end{_gathered.bodies.size(), _gathered.contacts.size(), _gathered.constraints.size(),
                          _gathered.parted.size()};
    for (size_t i = 0; i < _islandStarts.size(); ++i) {
        const IslandStart& from = _islandStarts[i];
        const IslandStart& to = i + 1 < _islandStarts.size() ? _islandStarts[i + 1] : end;
        const auto part = [](auto& list, size_t first, size_t last) {
            return std::span(list).subspan(first, last - first);
        };
        _islands[i] = {.bodies = part(_gathered.bodies, from.bodies, to.bodies),
                       .contacts = part(_gathered.contacts, from.contacts, to.contacts),
                       .constraints = part(_gathered.constraints, from.constraints, to.constraints),
                       .parted = part(_gathered.parted, from.parted, to.parted)};
    }
}

void World::MoveIsland(Island& island, IslandSolver& solver) const {
    if (island.contacts.empty() && island.constraints.empty()) {
        island.bodies.front()->travel = island.bodies.front()->motion;
        return;
    }
    if (island.needsSubsteps) {
        SolveInSubsteps(solver, island, solverIterations, _deltaTime);
    } else {
        solver.Solve(island, solverIterations, _deltaTime);
    }
    for (Body* body : island.bodies) {
        const float turned = ClearTurn(*body);
        if (turned < 1) {
            body->travel.linear *= turned;
            body->travel.angular *= turned;
        }
        body->travel.linear = ClearTravel(*body);
    }
}

void World::SettleIsland(const Island& island) {
    for (Contact* contact : island.parted) SetTouching(*contact, false);
    for (Contact* contact : island.contacts) SetTouching(*contact, contact->IsPressing());
    RestIsland(island);
}

// Contacts were found along the way that the body was going. One that the solver has sent elsewhere, like a ball
// struck beside a wall, stops when a small sphere at its heart meets something, and goes along with it for the rest of
// the step, as a limb that it meets carries it; the next step has the contact.
Vec3 World::ClearTravel(const Body& body) const {
    const Vec3 travel = body.travel.linear * _deltaTime;
    const float surprise = Min(Length(travel), Distance(travel, body.approach.linear * _deltaTime));
    float fraction = 1;
    Vec3 carried;  ///< Of what it meets first.
    for (const Fixture* fixture : body.fixtures) {
        const float heartRadius = MinComponent(fixture->geometry.shape.Extents()) / 2;
        if (surprise < Max(heartRadius, Contact::Margin) || fixture->filter.trigger || !fixture->leaf) continue;

        const ConvexShape heart = ConvexShape::Sphere(heartRadius);
        const auto stopAt = [&](const Fixture& other) {
            if (other.filter.trigger || !IsObstacle(body, other) || !_broadphase.FiltersAllow(*fixture, other) ||
                IsKeptApart(body, other.body)) {
                return fraction;
            }
            // Measured against where the other goes in the step, so that what carries the body along stops nothing.
            const Vec3 along = CarriedBy(other);
            const auto hit = other.SweptBy({heart, fixture->pose}, travel - along);
            if (hit && !hit->StartedInside() && hit->fraction < fraction) {
                fraction = hit->fraction;
                carried = along;
            }
            return fraction;
        };
        _broadphase.Sweep(heart.BoundsAt(fixture->pose), travel, std::ref(stopAt));
    }
    return body.travel.linear * fraction + carried * ((1 - fraction) / _deltaTime);
}

// A long thing that the solver sends spinning, like a mop's handle flung by a blow, turns so far in one step that the
// ends of its core go much further than its middle, and through a wall beside it that it had not yet touched. Each end
// is followed along the turn, a few chords of it, and a loose body stops where one of them first meets the scenery,
// as the middle's sweep stops it; the next step has the contact. What a joint holds is left to its joints.
float World::ClearTurn(const Body& body) const {
    constexpr float ChordTurn = 0.3f;  ///< Radians.
    if (!body.constraints.empty()) return 1;
    float fraction = 1;
    for (const Fixture* fixture : body.fixtures) {
        const ConvexShape& shape = fixture->geometry.shape;
        const float heartRadius = MinComponent(shape.Extents()) / 2;
        const Vec3 core = CoreHalf(shape);
        if (fixture->filter.trigger || !fixture->leaf || Length(core) < 2 * heartRadius) continue;
        const Pose approached = body.Advanced(body.approach, _deltaTime) * fixture->local;
        const Pose travelled = body.Advanced(body.travel, _deltaTime) * fixture->local;
        const ConvexShape heart = ConvexShape::Sphere(heartRadius);
        for (const Vec3& end : {core, -core}) {
            if (Distance(travelled.TransformPoint(end), approached.TransformPoint(end)) <
                Max(heartRadius, Contact::Margin))
                continue;
            const int chords = static_cast<int>(std::ceil(Length(body.travel.angular) * _deltaTime / ChordTurn)) + 1;
            Vec3 from = fixture->pose.TransformPoint(end);
            for (int chord = 1; chord <= chords && fraction > float(chord - 1) / float(chords); ++chord) {
                const float share = float(chord) / float(chords);
                Motion part = body.travel;
                part.linear *= share;
                part.angular *= share;
                const Vec3 to = (body.Advanced(part, _deltaTime) * fixture->local).TransformPoint(end);
                const auto stopAt = [&](const Fixture& other) {
                    if (other.filter.trigger || other.body || !_broadphase.FiltersAllow(*fixture, other)) return 1.0f;
                    const auto hit = other.SweptBy({heart, {from, fixture->pose.rotation}}, to - from);
                    if (hit && !hit->StartedInside())
                        fraction = Min(fraction, (float(chord - 1) + hit->fraction) / float(chords));
                    return 1.0f;
                };
                _broadphase.Sweep(heart.BoundsAt({from, fixture->pose.rotation}), to - from, std::ref(stopAt));
                from = to;
            }
        }
    }
    return fraction;
}

// A blow to a whole body, like a throw that pushes every bone of a ragdoll alike, leaves the light links far faster
// than the heavy ones, and the joints that bring them back into line whip them round by up to half a turn in one
// step. Drawn between the poses before and after, each link cuts across the arc that it swung, and a hand stands
// off its arm; so the whole of such a body is drawn as the step left it, where its joints hold.
void World::MarkWhipped(const Island& island) const {
    constexpr float GreatestGlidingTurn = 0.5f;  ///< Radians in one step.
    bool whipped = false;
    if (!island.constraints.empty()) {
        for (const Body* body : island.bodies) {
            whipped |= LengthSquared(body->travel.angular * _deltaTime) > Square(GreatestGlidingTurn);
        }
    }
    for (Body* body : island.bodies) body->whipped = whipped;
}

void World::RestIsland(const Island& island) {
    // A damped spring creeps up on its target, and must be given the time to get there.
    constexpr float SprungShare = 0.01f;
    // Past a stop by more than a solver leaves under load: held there by something, as a button by an arm.
    constexpr float LinearSlack = 0.005f;  ///< Metres.
    constexpr float AngularSlack = 0.05f;  ///< Radians.
    const bool isSprung = std::ranges::any_of(island.constraints, &Constraint::HasSpring);
    const bool isOut = std::ranges::any_of(island.constraints, [](const Constraint* constraint) {
        return constraint->restsOnlyWithin && !constraint->isSlack &&
               !constraint->IsWithinLimits(LinearSlack, AngularSlack);
    });

    bool allRested = true;
    for (Body* body : island.bodies) {
        const bool rests = !isOut && EnergyPerMass(*body) < body->settings.sleepThreshold.value_or(sleepThreshold) *
                                                                (isSprung ? SprungShare : 1);
        body->restTime = rests ? body->restTime + _deltaTime : 0;
        allRested &= body->restTime >= RestBeforeSleep;
    }
    if (allRested) _fallingAsleep.insert(_fallingAsleep.end(), island.bodies.begin(), island.bodies.end());
}

[[gnu::always_inline]] inline void World::Arrive(Body& body) {
    if (body.IsDynamic()) {
        body.Advance(body.travel, _deltaTime);
        body.motion.angular = SpeedWithin(body.motion.angular, body.settings.maxAngularSpeed);
    } else if (body.goal) {
        body.pose = *std::exchange(body.goal, std::nullopt);
    } else {
        _fallingAsleep.push_back(&body);
    }
    body.settledPose = body.pose;
    _moved.push_back(&body);

    for (Fixture* fixture : body.fixtures) {
        const Vec3 before = fixture->pose.position;
        fixture->Follow();
        fixture->displacement = fixture->pose.position - before;
        _broadphase.Cover(*fixture, Swept(fixture->bounds.Padded(Contact::Margin), -fixture->displacement),
                          fixture->displacement);
    }
}

void World::UpdateOverlaps(Fixture& fixture) {
    for (Contact* contact : fixture.contacts) {
        const bool isOverlap = contact->isTrigger || contact->IsBetweenKinematic();
        if (!isOverlap || !Visit(*contact)) continue;
        // Whoever was told that a visit began must be told that it ends; otherwise only one that can be heard.
        const bool mustEnd = contact->touching && contact->isHeard;
        if (contact->isTrigger && !mustEnd && !_mayBeHeard(*contact)) continue;
        const bool overlaps = contact->Overlaps();
        // Nothing is solved between two kinematic bodies: the points are only there to be reported.
        if (overlaps && !contact->isTrigger) contact->Collide(_deltaTime);
        SetTouching(*contact, overlaps);
    }
}

bool World::Visit(Contact& contact) {
    if (std::exchange(contact.visitedAt, _step) == _step) return false;
    contact.wasTouching = contact.touching;
    if (contact.first->leafBounds.Intersects(contact.second->leafBounds)) return true;
    _distant.push_back(&contact);
    return false;
}

void World::SetTouching(Contact& contact, bool touching) {
    contact.touching = touching;
    const bool stays = touching && contact.isHeard && !contact.isTrigger;
    if (touching != contact.wasTouching || stays) _newsworthy.push_back(&contact);
}

void World::DropDistantContacts() {
    for (Contact* contact : _distant) {
        contact->points.clear();
        _broadphase.Destroy(*contact);
    }
    _distant.clear();
}

}  // namespace engine::physics

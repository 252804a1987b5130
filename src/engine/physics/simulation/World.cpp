/*
 * Keeps track of which fixtures, bodies and constraints are in the world and which bodies are
 * awake. A change typically returns early if nothing differs, and otherwise updates the
 * broadphase, queues fixtures in `_stirred` and wakes the bodies concerned. Shift moves a body at
 * once, Carry gives a kinematic one a goal instead, and Teleport also drops goals and contact
 * points. Lead chooses between carrying and teleporting, and a teleport may take along what hangs
 * from the leader. Stamps of `_step` tell later calls what has already happened in the same step.
 */
#include "engine/physics/simulation/World.h"

#include "engine/base/Lists.h"
#include "engine/physics/simulation/IslandSolver.h"

namespace engine::physics {

// The broadphase callback holds `this`, so the world must stay at one address for as long as it
// lives.
World::World(std::function<void(const Contact&)> onTouchLost, std::function<bool(const Contact&)> mayBeHeard)
    : _onTouchLost(std::move(onTouchLost)),
      _mayBeHeard(std::move(mayBeHeard)),
      _broadphase([this](Contact& contact) { OnContactLost(contact); }) {}

World::~World() = default;

void World::Place(Fixture& fixture, Body* body, const Pose& local, const Geometry& geometry) {
    const bool keepsContacts = fixture.body == body && fixture.geometry.isTriangles == geometry.isTriangles;
    // Removal clears `inWorld`, so a fixture that changes its body or its kind of geometry can't
    // take the early return below and is entered afresh.
    if (!keepsContacts) Remove(fixture);
    if (fixture.inWorld && fixture.local == local && fixture.geometry == geometry) return;

    if (body) CatchUp(*body);
    if (body && !fixture.inWorld) body->fixtures.push_back(&fixture);
    fixture.inWorld = true;
    fixture.body = body;
    fixture.local = local;
    fixture.geometry = geometry;
    fixture.Reshape();
    // The contacts themselves survive a mere change of shape, so no touch is reported lost, but
    // their points belonged to the old surface.
    std::ranges::for_each(fixture.contacts, &Contact::ForgetPoints);

    if (body) body->ForgetMass();
    if (!body || body->filter.detectCollisions) _broadphase.Insert(fixture);
    _broadphase.Cover(fixture, fixture.bounds);
    Stir(fixture);
    if (!fixture.filter.trigger) Wake(body);
}

void World::Remove(Fixture& fixture) {
    if (!std::exchange(fixture.inWorld, false)) return;
    // This must come before the body is cleared, because OnContactLost reads the body of both
    // fixtures to wake them.
    _broadphase.Remove(fixture);
    // The queue holds plain pointers, so a fixture that leaves must not stay behind in it.
    if (std::exchange(fixture.isStirred, false)) std::erase(_stirred, &fixture);
    if (Body* body = std::exchange(fixture.body, nullptr)) {
        CatchUp(*body);
        std::erase(body->fixtures, &fixture);
        body->ForgetMass();
    }
}

void World::SetFilter(Fixture& fixture, const FixtureFilter& filter) {
    if (fixture.filter == filter) return;
    if (fixture.body && fixture.filter.trigger != filter.trigger) fixture.body->ForgetMass();
    fixture.filter = filter;
    _broadphase.Refilter(fixture);
    Stir(fixture);
}

void World::Ignore(Fixture& a, Fixture& b, bool ignore) {
    // Both `ignored` lists are kept sorted and in step with each other, so looking in one of them
    // tells whether the pair is already as wanted.
    if (&a == &b || std::ranges::binary_search(a.ignored, b.id) == ignore) return;
    for (const auto& [fixture, id] : {std::pair(&a, b.id), std::pair(&b, a.id)}) {
        const auto place = std::ranges::lower_bound(fixture->ignored, id);
        ignore ? fixture->ignored.insert(place, id) : fixture->ignored.erase(place);
    }
    _broadphase.Refilter(a);
    if (!ignore) Stir(a);
}

void World::Remove(Body& body) {
    while (!body.fixtures.empty()) Remove(*body.fixtures.back());
    while (!body.constraints.empty()) Remove(*body.constraints.back());
    // Removing a constraint wakes both its ends, so the body can leave the awake list only after
    // the last of them is gone.
    RemoveFromAwake(body);
    body.goal.reset();
    body.unfeltAt = 0;
    body.Stop();
}

void World::Configure(Body& body, const BodySettings& settings) {
    if (body.settings == settings) return;
    CatchUp(body);
    const BodySettings old = std::exchange(body.settings, settings);
    body.ForgetMass();
    // Only these changes wake a sleeping body; with any other it sleeps on under its new settings.
    const bool losesBalance = old.useGravity != settings.useGravity || old.freeToMove != settings.freeToMove ||
                              old.freeToTurn != settings.freeToTurn || old.centerOfMass != settings.centerOfMass;
    if (losesBalance) Wake(&body);
}

void World::SetFilter(Body& body, const BodyFilter& filter) {
    if (body.filter == filter) return;
    const bool flips = body.filter.kinematic != filter.kinematic;
    body.filter = filter;
    if (flips) {
        // `dynamicLinks` counts the constraints whose other end is dynamic, so a flip alters the
        // neighbours' counts and not the body's own. The new filter is already set, so IsDynamic
        // answers for the new state: a body turning kinematic takes one from each neighbour.
        for (const Constraint* constraint : body.constraints) {
            if (Body* other = constraint->Other(body)) other->dynamicLinks += body.IsDynamic() ? 1 : -1;
        }
        body.unfeltAt = 0;
        // A kinematic body may be in the list because of its goal, and a dynamic one because it is
        // awake. Either reason ends with the flip, and the Wake at the end brings back only a
        // dynamic body.
        RemoveFromAwake(body);
        body.goal.reset();
        body.settledPose = body.previousPose = body.pose;
        body.Stop();
    }
    for (Fixture* fixture : body.fixtures) {
        filter.detectCollisions ? _broadphase.Insert(*fixture) : _broadphase.Remove(*fixture);
        // Freezing a body in place changes nothing for its neighbours.
        if (!flips) Stir(*fixture);
    }
    RefilterAll(body);
    Wake(&body);
}

// Null and kinematic bodies are ignored, so callers can pass either end of a constraint or contact
// unchecked.
void World::Wake(Body* body) {
    if (!IsDynamic(body)) return;
    body->restTime = 0;
    body->putToSleepAt = 0;
    // Pushes set aside in this very step while the body slept are handed over now. Clearing the
    // stamp keeps them from being added twice; those of an earlier step are out of date and stay
    // unused.
    if (!body->IsAwake() && body->steadyAt == _step) {
        body->acceleration += body->steadyAcceleration;
        body->velocityChange += body->steadyVelocityChange;
        body->steadyAt = 0;
    }
    AddToAwake(*body);
}

// An awake body takes the push directly. For a sleeping one it is stored under the current step:
// the first push of a step clears what an older step left, and further ones add to it. The body is
// not woken by this.
void World::PushSteadily(Body& body, const Motion& push, bool lasting) {
    if (body.IsAwake()) {
        (lasting ? body.acceleration : body.velocityChange) += push;
        return;
    }
    // Woken by what it lies on or hangs from in the step, it takes the push that it would have had awake.
    if (std::exchange(body.steadyAt, _step) != _step) body.steadyAcceleration = body.steadyVelocityChange = {};
    (lasting ? body.steadyAcceleration : body.steadyVelocityChange) += push;
}

void World::PutToSleep(Body& body) {
    if (!body.IsDynamic()) return;
    RemoveFromAwake(body);
    body.Stop();
    body.previousPose = body.pose;
    body.putToSleepAt = _step;
}

void World::Teleport(Body& body, const Pose& pose) {
    CatchUp(body);
    body.goal.reset();
    // The stamp is set even if the pose turns out to be the same. BringAlong and GatherHanging
    // read it to leave alone what has already been placed in this step.
    body.teleportedAt = body.placedAt = _step;
    body.settledPose = body.previousPose = pose;
    for (const Fixture* fixture : body.fixtures) std::ranges::for_each(fixture->contacts, &Contact::ForgetPoints);
    Shift(body, pose);
}

void World::Shift(Body& body, const Pose& pose) {
    if (body.pose == pose) return;
    MoveTo(body, pose);
    for (Fixture* fixture : body.fixtures) Stir(*fixture);
    for (const Constraint* constraint : body.constraints) Wake(constraint->Other(body));
    Wake(&body);
}

void World::Carry(Body& body, const Pose& pose) {
    if (body.IsDynamic()) return Shift(body, pose);
    body.goal = pose;
    // Wake would pass over a kinematic body, so it is put in the list directly.
    AddToAwake(body);
}

void World::Lead(Body& body, const Pose& pose) {
    // Pools and respawns move things by their transform too, and must not knock over what lies between.
    constexpr float LongestStride = 0.3f;
    constexpr float LeastTurnCosine = 0.95f;
    // Both are measured from the settled pose, not the current one, so that several small moves
    // add up. The rotations' dot is the cosine of half the turn, so 0.95 lets about 36 degrees
    // pass; Abs is there because a quaternion and its negative are the same rotation.
    if (DistanceSquared(pose.position, body.settledPose.position) > Square(LongestStride) ||
        Abs(Dot(pose.rotation, body.settledPose.rotation)) < LeastTurnCosine) {
        // Must be worked out before Teleport overwrites the settled pose.
        const Pose jump = pose * Inverse(body.settledPose);
        Teleport(body, pose);
        return BringAlong(body, jump);
    }
    MoveTo(body, pose);
    Carry(body, pose);
}

void World::BringAlong(Body& leader, const Pose& jump) {
    // A body carried in the hand hangs a metre and more from the camera, and one flick of the view leaps it further
    // than its joints can follow in many steps: the body would be drawn out like chewing gum. So what hangs from the
    // leader alone comes along as it hung, with its motion turned with it.
    for (const Constraint* constraint : leader.constraints) {
        Body* first = constraint->Other(leader);
        // A body tied to the leader by two constraints is met twice, and the stamp from the first
        // time keeps it from leaping again.
        if (!IsDynamic(first) || first->teleportedAt == _step || !GatherHanging(leader, *first)) continue;
        // But a leap knows nothing of what lies on its way: what it would put beyond a wall, or a floor, stays where it
        // is, for its joints to draw it after the leader as far as the scenery lets them.
        if (LeapsThroughScenery(leader, jump)) continue;
        for (Body* body : _hanging) {
            body->motion = {jump.rotation * body->motion.linear, jump.rotation * body->motion.angular};
            Teleport(*body, jump * body->pose);
        }
    }
}

// Expects the leader at its new pose and the hanging bodies still at their old ones. It looks
// along a straight line from the leader to where each body's position would land, and one blocked
// line holds back the whole group.
bool World::LeapsThroughScenery(const Body& leader, const Pose& jump) const {
    const Vec3 from = leader.pose.position;
    for (const Body* body : _hanging) {
        const Vec3 motion = (jump * body->pose).position - from;
        bool blocked = false;
        _broadphase.Sweep(Bounds::FromCenterSize(from, {}), motion, [&](Fixture& wall) {
            // Only solid fixtures without a body count as scenery, and only if they may collide
            // with some solid fixture of the hanging body.
            const bool meets =
                !wall.body && !wall.filter.trigger && std::ranges::any_of(body->fixtures, [&](const Fixture* own) {
                    return !own->filter.trigger && _broadphase.FiltersAllow(wall, *own);
                });
            blocked = blocked || (meets && wall.HitByRay(from, motion));
            return blocked ? 0.0f : 1.0f;
        });
        if (blocked) return true;
    }
    return false;
}

// Fills `_hanging` with all that is joined to `first`, directly or through others, without passing
// through the leader. With a chain of leader, A and B it starts with A and adds B; if B is also
// tied to the world, its other end is null and the answer is false. The list is then incomplete
// and must not be used.
bool World::GatherHanging(Body& leader, Body& first) {
    _hanging.assign(1, &first);
    // The list grows while it is walked, which would invalidate iterators, hence the index.
    for (size_t i = 0; i < _hanging.size(); ++i) {
        for (const Constraint* constraint : _hanging[i]->constraints) {
            Body* other = constraint->Other(*_hanging[i]);
            if (other == &leader || Contains(_hanging, other)) continue;
            // Also held by the world, by another kinematic body or by something put in place by hand: the joints
            // share it out.
            if (!IsDynamic(other) || other->teleportedAt == _step) return false;
            _hanging.push_back(other);
        }
    }
    return true;
}

void World::Connect(Constraint& constraint, Body& body, Body* base, bool bodiesCollide) {
    const bool unchanged =
        constraint.body == &body && constraint.base == base && constraint.bodiesCollide == bodiesCollide;
    if (constraint.inWorld && unchanged) return;
    Remove(constraint);

    constraint.inWorld = true;
    // Joining again with other bodies gives the constraint a new, later number.
    constraint.order = ++_constraintsJoined;
    constraint.body = &body;
    constraint.base = base;
    constraint.bodiesCollide = bodiesCollide;
    for (Body* end : {&body, base}) {
        if (end) end->constraints.push_back(&constraint);
        Wake(end);
    }
    CountLinks(constraint, 1);
    RefilterAll(body);
}

// Each end counts the other only if that one is dynamic: between a dynamic body and a kinematic
// base, only the base's count changes. A constraint to the world has no base and counts for
// nobody.
void World::CountLinks(const Constraint& constraint, int change) {
    if (!constraint.base) return;
    if (constraint.base->IsDynamic()) constraint.body->dynamicLinks += change;
    if (constraint.body->IsDynamic()) constraint.base->dynamicLinks += change;
}

void World::Configure(Constraint& constraint, const ConstraintSettings& settings) {
    if (constraint.settings == settings) return;
    constraint.settings = settings;
    if (!constraint.inWorld) return;
    Wake(constraint.body);
    Wake(constraint.base);
}

void World::Remove(Constraint& constraint) {
    if (!std::exchange(constraint.inWorld, false)) return;
    // Needs both ends still set, and the same dynamic states as were counted, which is why
    // SetFilter corrects the counts on a flip.
    CountLinks(constraint, -1);
    for (Body* end : {constraint.body, constraint.base}) {
        if (end) std::erase(end->constraints, &constraint);
        Wake(end);
    }
    RefilterAll(*constraint.body);
    constraint.body = constraint.base = nullptr;
    // Cleared so that a later Connect doesn't begin with the loads of the old joint.
    constraint.loads.fill(0);
    constraint.force = constraint.torque = {};
}

void World::OnContactLost(Contact& contact) {
    if (contact.touching) _onTouchLost(contact);
    // A contact without points held nothing up, so its loss need not wake anybody.
    if (contact.points.empty()) return;
    Wake(contact.first->body);
    Wake(contact.second->body);
}

void World::Stir(Fixture& fixture) {
    if (fixture.inWorld && !std::exchange(fixture.isStirred, true)) _stirred.push_back(&fixture);
}

// Moves the body and its fixtures' bounds only; waking and stirring are left to the caller.
[[gnu::always_inline]] inline void World::MoveTo(Body& body, const Pose& pose) {
    body.pose = pose;
    body.placedAt = _step;
    for (Fixture* fixture : body.fixtures) {
        fixture->Follow();
        _broadphase.Cover(*fixture, fixture->bounds);
    }
}

void World::RefilterAll(Body& body) {
    for (Fixture* fixture : body.fixtures) _broadphase.Refilter(*fixture);
}

void World::AddToAwake(Body& body) {
    if (body.IsAwake()) return;
    body.awakeIndex = static_cast<int>(_awake.size());
    _awake.push_back(&body);
}

void World::RemoveFromAwake(Body& body) {
    if (!body.IsAwake()) return;
    // The last body fills the gap, so removal is quick but the order is not kept: taking out index
    // 1 of five moves the body at index 4 there. If the body is itself the last, it is given its
    // own index again, so -1 must be set at the very end.
    _awake[body.awakeIndex] = _awake.back();
    _awake.back()->awakeIndex = body.awakeIndex;
    _awake.pop_back();
    body.awakeIndex = -1;
}

}  // namespace engine::physics

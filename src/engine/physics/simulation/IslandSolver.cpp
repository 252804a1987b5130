#include "engine/physics/simulation/IslandSolver.h"

#include "engine/physics/geometry/BulletMath.h"

namespace engine::physics {
namespace {

constexpr int ContactIterations = 10;
constexpr int JointIterations = 12;
constexpr int LightJointIterations = 10;  ///< In one of a limp body's smaller steps.
constexpr int MaxIterations = 64;
constexpr float SettledSpeed = 0.0005f;  ///< The passes end once no row changes its speed by more than this.

constexpr float SlightSpeed = 0.002f;  ///< Not worth a pass of its own.

/// Joint rows and bodies that a solver has room for from the start: a guest's limp body and what it holds, or two
/// guests joined by a hand, come to well under these, so a body joined in mid-evening takes no new memory as its
/// island is solved.
constexpr int RoomForJointRows = 256;
constexpr int RoomForBodies = 64;

constexpr float BearingGap = 0.001f;       ///< Metres.
constexpr float AllowedOverlap = 0.0005f;  ///< Metres.
constexpr float OverlapMending = 0.4f;     ///< The share that is undone each step.
constexpr float MaxMendingSpeed = 4;       ///< Metres per second.
constexpr float JointedMendingSpeed = 1;   ///< The same for a body of many links.
constexpr size_t LeastLimbs = 4;           ///< Joints.
constexpr float WobbleResistance = 0.08f;  ///< Like a rolling resistance.
constexpr float LeastBounceSpeed = 0.5f;   ///< Metres per second.
/// Metres per second squared: what a contact holds up beside what it stops, a little more than the weight of all that
/// lies on it.
constexpr float HeldAcceleration = 20;

/// A body of many links, like a ragdoll, rather than a thing or two held by a joint.
bool IsLimbed(const Island& island) { return island.constraints.size() >= LeastLimbs; }

/// What a contact's rows are solved after. Each pass leaves the speeds as the last rows it solved asked, so where a
/// moving kinematic body drives a loose one into what cannot move, that must come last: a guest's leg coming down on a
/// stool would otherwise drive the stool through the floor, as nothing pushes the leg back.
enum class Bearing { Driven, Loose, Scenery };

bool Moves(const Body* body) { return body && body->IsAwake() && !body->IsDynamic(); }
bool Holds(const Body* body) { return !body || !body->IsAwake(); }

/// Of a contact with what does not move: whether the body that does is held by no joint, which would have its say in
/// where the body goes.
bool IsFree(const Contact& contact) {
    const Body* body = Holds(contact.first->body) ? contact.second->body : contact.first->body;
    return body->constraints.empty();
}

/// Of a contact with what does not move: what that is, a body at rest or, where there is none, the scenery itself.
const Body* HolderOf(const Contact& contact) {
    return Holds(contact.first->body) ? contact.first->body : contact.second->body;
}

Bearing BearingOf(const Contact& contact) {
    const Body* first = contact.first->body;
    const Body* second = contact.second->body;
    if (Moves(first) || Moves(second)) return Bearing::Driven;
    return Holds(first) || Holds(second) ? Bearing::Scenery : Bearing::Loose;
}

/// Bullet makes no rows for a touch between two that neither can push along, such as a body held in place by its
/// frozen axes against the floor. Ours must run parallel to its own, or every row after such a touch would be read
/// from another, and the last ones from whatever the solver's pool held from an earlier island.
bool IsUnpushable(const btRigidBody& standIn) { return (standIn.getLinearFactor() * standIn.getInvMass()).fuzzyZero(); }

void Brake(btRigidBody& body, Vec3 spin, float maxImpulse) {
    const btVector3 axis = ToBullet(UnitOr(spin, {}));
    const float yield = body.computeAngularImpulseDenominator(axis);
    if (yield > 0) body.applyTorqueImpulse(axis * -Min(Length(spin) / yield, maxImpulse));
}

/// The side that cannot move has no direction in its half of the row.
Vec3 DirectionOf(const btSolverConstraint& row) {
    return FromBullet(row.m_contactNormal1.isZero() ? -row.m_contactNormal2 : row.m_contactNormal1);
}

}  // namespace

template <class Amount>
float IslandSolver::ShiftAims(Amount amount) {
    float greatest = 0;
    const auto shift = [&](SolverRows::Row& row, const Aim& aim) {
        const float speed = amount(row, aim);
        row.rhs += speed * row.inverseYield;
        greatest = Max(greatest, Abs(speed));
    };
    for (int i = 0; i < std::ssize(_contactRows); ++i) shift(_rows.Contact(i), _contactRows[i].aim);
    for (int i = 0; i < std::ssize(_jointRows); ++i) shift(_rows.Joint(i), _jointRows[i].aim);
    return greatest;
}

IslandSolver::IslandSolver() : _ground(0, nullptr, nullptr) {
    _info.m_solverMode = SOLVER_USE_WARMSTARTING | SOLVER_SIMD | SOLVER_USE_2_FRICTION_DIRECTIONS;
    _info.m_warmstartingFactor = 1;
    _info.m_splitImpulse = false;
    _jointRows.reserve(RoomForJointRows);
    _levers.reserve(RoomForBodies);
    _sceneryRows.reserve(RoomForJointRows);
    _jointSources.reserve(RoomForJointRows);
    _rows.MakeRoom(RoomForJointRows, RoomForBodies);
    _pressed.reserve(RoomForBodies);
}

void IslandSolver::Solve(const Island& island, int leastIterations, float deltaTime, Mending mending) {
    _island = &island;
    _info.m_timeStep = deltaTime;

    const int jointIterations = mending == Mending::Light ? LightJointIterations : JointIterations;
    int iterations = Max(leastIterations, island.constraints.empty() ? ContactIterations : jointIterations);
    for (Body* body : island.bodies) {
        StandIn(body);
        iterations = Clamp(body->settings.solverIterations, iterations, MaxIterations);
    }
    for (Constraint* constraint : island.constraints) {
        StandIn(constraint->body);
        StandIn(constraint->base);
    }
    // Where nothing drives, the contacts keep the order of their colliders, as they settle best in.
    _driven = std::ranges::any_of(island.contacts,
                                  [](const Contact* contact) { return BearingOf(*contact) == Bearing::Driven; });
    _squeezes = std::ranges::any_of(island.contacts,
                                    [](const Contact* contact) { return BearingOf(*contact) == Bearing::Loose; });
    for (const Bearing bearing : {Bearing::Driven, Bearing::Loose, Bearing::Scenery}) {
        for (Contact* contact : island.contacts) {
            if (_driven && BearingOf(*contact) != bearing) continue;
            const int first = static_cast<int>(_contactRows.size());
            AddContact(*contact);
            if (BearingOf(*contact) != Bearing::Scenery || !(_driven || (_squeezes && IsFree(*contact)))) continue;
            for (int row = first; row < std::ssize(_contactRows); ++row) _sceneryRows.push_back(row);
        }
        if (!_driven) break;
    }
    if (!_driven) AddPressedRows(island);

    const int standInCount = static_cast<int>(_standIns.size());
    _rows.Clear();
    solveGroupCacheFriendlySetup(_standIns.data(), standInCount, _manifolds.data(), static_cast<int>(_manifolds.size()),
                                 nullptr, 0, _info, nullptr);
    AimContacts();
    _rows.Load(m_tmpSolverBodyPool, m_tmpSolverContactConstraintPool, m_tmpSolverContactFrictionConstraintPool);

    Iterate(iterations, _driven);
    // Loose things need few passes to mend an overlap; the push along a chain of links needs as many as the first.
    // In one of several smaller steps of a limp body, half as many do, since the next mends again what one leaves.
    const int linkedTravelIterations = mending == Mending::Full ? iterations : iterations / 2;
    FindTravel(IsLimbed(island) ? linkedTravelIterations : iterations / 3);
    const auto arrival = [](const SolverRows::Row& row, const Aim& aim) { return row.impulse > 0 ? aim.arrival : 0; };
    if (ShiftAims(arrival) > SlightSpeed) Iterate(iterations / 2, _driven);
    for (Body* body : island.bodies) body->motion = SolvedMotion(*body);
    _rows.Store(m_tmpSolverBodyPool, m_tmpSolverContactConstraintPool, m_tmpSolverContactFrictionConstraintPool);

    StoreContactImpulses();
    StoreJointImpulses();
    solveGroupCacheFriendlyFinish(_standIns.data(), standInCount, _info);

    for (Body* body : _bodies) body->solverIndex = -1;
    _bodies.clear();
    _standIns.clear();
    _manifolds.clear();
    _contactRows.clear();
    _jointRows.clear();
    _jointSources.clear();
    _levers.clear();
    _sceneryRows.clear();
}

// A guest standing still or a prop asleep holds as the floor does, and a light thing woken half inside one and lying
// on the floor is pushed by the two in turn, the short way out of the one at rest leading down: where the two push a
// free body against each other, the floor's rows come once more at the very end.
void IslandSolver::AddPressedRows(const Island& island) {
    _pressed.assign(_bodies.size(), Pushes{});
    for (const Contact* contact : island.contacts) {
        if (BearingOf(*contact) != Bearing::Scenery || !IsFree(*contact)) continue;
        const Body* holder = HolderOf(*contact);
        const bool first = holder != contact->first->body;
        const Body* free = first ? contact->first->body : contact->second->body;
        Pushes& pushes = _pressed[free->solverIndex];
        for (const Contact::Point& point : contact->points) {
            (holder ? pushes.fromRest : pushes.fromScenery) += first ? point.normal : -point.normal;
        }
    }
    const auto pressed = [](const Pushes& pushes) {
        return Dot(UnitOr(pushes.fromRest, {}), UnitOr(pushes.fromScenery, {})) < -0.5f;
    };
    if (std::ranges::none_of(_pressed, pressed)) return;
    for (int row = 0; row < std::ssize(_contactRows); ++row) {
        const Contact& contact = *_contactRows[row].contact;
        if (BearingOf(contact) != Bearing::Scenery || !IsFree(contact) || HolderOf(contact)) continue;
        const Body* free = contact.first->body ? contact.first->body : contact.second->body;
        if (pressed(_pressed[free->solverIndex])) _sceneryRows.push_back(row);
    }
}

btRigidBody& IslandSolver::StandIn(Body* body) {
    if (!body || !body->IsAwake()) return _ground;
    // Each of the island's bodies is looked up here many times over: its stand-in's place is kept beside it.
    if (body->solverIndex >= 0) return *static_cast<btRigidBody*>(_standIns[body->solverIndex]);

    body->solverIndex = static_cast<int>(_bodies.size());
    if (_standInPool.size() == _bodies.size()) _standInPool.emplace_back(0, nullptr, nullptr).setFlags(0);
    btRigidBody& standIn = _standInPool[body->solverIndex];
    _bodies.push_back(body);
    _standIns.push_back(&standIn);

    const MassProperties& mass = body->Mass();
    standIn.setMassProps(body->IsDynamic() ? mass.mass : 0, {0, 0, 0});
    standIn.setCollisionFlags(body->IsDynamic() ? 0 : btCollisionObject::CF_KINEMATIC_OBJECT);
    standIn.setLinearFactor(ToBullet(body->settings.freeToMove));
    if (body->IsDynamic()) {
        // A light link under heavy load, like the hand that a guest dangles from, wants to swing faster than the step
        // can follow, and would shake itself apart. It gets just enough inertia to stay in step.
        const float steadyInertia = std::exchange(body->jointTension, 0) * Square(_info.m_timeStep);
        standIn.setInvInertiaDiagLocal(ToBullet(body->settings.freeToTurn / Max(mass.inertia, Vec3(steadyInertia))));
    }
    standIn.setWorldTransform(ToBullet(body->pose * Pose{mass.center, mass.axes}));
    standIn.updateInertiaTensor();
    standIn.setLinearVelocity(ToBullet(body->motion.linear));
    standIn.setAngularVelocity(ToBullet(body->motion.angular));
    return standIn;
}

void IslandSolver::AddContact(Contact& contact) {
    const PhysicsMaterial material = PhysicsMaterial::Between(contact.first->material, contact.second->material);
    const btRigidBody& first = StandIn(contact.first->body);
    const btRigidBody& second = StandIn(contact.second->body);
    if (IsUnpushable(first) && IsUnpushable(second)) {
        // Nothing bears on it, and the next step starts from that.
        for (Contact::Point& point : contact.points) {
            point.load = 0;
            point.friction = {};
        }
        return;
    }
    ResistRolling(contact, material.rollingResistance);

    for (size_t i = 0; i < contact.points.size(); ++i) {
        if (i % MANIFOLD_CACHE_SIZE == 0) {
            if (_manifoldPool.size() == _manifolds.size()) _manifoldPool.emplace_back(&first, &second, 0, 1, 1);
            _manifolds.push_back(&_manifoldPool[_manifolds.size()]);
            _manifolds.back()->setBodies(&first, &second);
            _manifolds.back()->setNumContacts(0);
        }
        btPersistentManifold& manifold = *_manifolds.back();
        manifold.setNumContacts(manifold.getNumContacts() + 1);

        // Bullet is told of an exact touch; what the gap asks for is added to its rows afterwards.
        Contact::Point& point = contact.points[i];
        btManifoldPoint& standIn = manifold.getContactPoint(manifold.getNumContacts() - 1);
        standIn = btManifoldPoint({0, 0, 0}, {0, 0, 0}, ToBullet(point.normal), 0);
        standIn.m_positionWorldOnA = ToBullet(point.onFirst);
        standIn.m_positionWorldOnB = ToBullet(point.onSecond);
        standIn.m_combinedFriction = material.friction;
        standIn.m_appliedImpulse = point.load * _info.m_timeStep;

        const float deltaTime = _info.m_timeStep;
        const float closing = -Dot(contact.approachVelocity, point.normal);
        const float overlap = Max(-point.gap - AllowedOverlap, 0);
        const float gap = Max(point.gap, 0);
        // A point that bears a load has arrived. What little gap it has left is a flaw to mend, and no room to fall.
        const bool bears = point.load > 0 && gap < BearingGap;
        const float closingSpeed = bears ? 0 : gap / deltaTime;
        // A body of many links is pushed out of what it overlaps only as fast as its joints can pass the push along: a
        // limb pushed faster leaves its neighbours behind, and a carried guest swung deep into somebody by a flick of
        // the view was torn 5 cm apart at the hips. A limb a little longer inside a guest shows less.
        const float greatestMending = IsLimbed(*_island) ? JointedMendingSpeed : MaxMendingSpeed;
        const Aim aim{Min((overlap - (bears ? gap : 0)) * OverlapMending / deltaTime, greatestMending),
                      closingSpeed + (closing > LeastBounceSpeed ? closing * material.bounciness : 0)};
        _contactRows.push_back({&contact, &point, closingSpeed, aim});
    }
}

void IslandSolver::ResistRolling(const Contact& contact, float resistance) {
    float load = 0;
    for (const Contact::Point& point : contact.points) load += point.load;

    for (const Fixture* fixture : {contact.first, contact.second}) {
        const ConvexShape& shape = fixture->geometry.shape;
        if (!shape.IsRound() || !IsDynamic(fixture->body)) continue;
        btRigidBody& standIn = StandIn(fixture->body);
        const btRigidBody& other = StandIn(contact.Other(*fixture).body);
        const auto spin = [&] { return FromBullet(standIn.getAngularVelocity() - other.getAngularVelocity()); };
        const float fullImpulse = shape.Extents().x * load * _info.m_timeStep;

        Brake(standIn, spin(), resistance * fullImpulse);
        // A plate that wobbles on its rim outruns its contact points, and the overlap that is mended keeps it going.
        if (shape.GetKind() == ConvexShape::Kind::Cylinder) {
            Brake(standIn, ProjectOnPlane(spin(), fixture->pose.Up()), WobbleResistance * fullImpulse);
        }
    }
}

void IslandSolver::AimContacts() {
    for (int i = 0; i < std::ssize(_contactRows); ++i) {
        btSolverConstraint& row = m_tmpSolverContactConstraintPool[i];
        row.m_rhs -= _contactRows[i].closingSpeed * row.m_jacDiagABInv;
        // Bullet starts friction from nothing in every step, and a tall stack then sways until it falls.
        for (btSolverConstraint& friction : FrictionRows(row)) {
            ApplyImpulse(friction, Dot(_contactRows[i].point->friction, DirectionOf(friction)) * _info.m_timeStep);
        }
    }
}

std::span<btSolverConstraint> IslandSolver::FrictionRows(const btSolverConstraint& contactRow) {
    return {&m_tmpSolverContactFrictionConstraintPool[contactRow.m_frictionIndex], 2};
}

void IslandSolver::Iterate(int maxIterations, bool sceneryLast) {
    for (int i = 0; i < maxIterations; ++i) {
        if (_rows.Pass() < SettledSpeed) break;
    }
    // The passes end with the scenery's word: what a kinematic body drives into it is pushed back out, whatever that
    // asks of the kinematic body's own rows, which it can never meet.
    if (!sceneryLast || _sceneryRows.empty()) return;
    for (int i = 0; i < maxIterations; ++i) {
        if (_rows.PassOverContacts(_sceneryRows) < SettledSpeed) break;
    }
}

void IslandSolver::FindTravel(int maxIterations) {
    const bool mends = ShiftAims([](const SolverRows::Row&, const Aim& aim) { return aim.mending; }) > SlightSpeed;
    // An overlap is never mended into the scenery: a light thing inside a heavy one that stands on the floor is
    // pushed out of it the short way, which may lead down, and the passes that share the push out by mass would leave
    // the light one the last word. The floor has it instead, for what no joint holds.
    if (mends) {
        _rows.Save();
        Iterate(maxIterations, true);
    }
    for (Body* body : _island->bodies) body->travel = SolvedMotion(*body);

    if (mends) _rows.Restore();
    ShiftAims([](const SolverRows::Row&, const Aim& aim) { return -aim.mending; });
}

// Bullet gives each stand-in its solver body in the order in which they are handed to it, and each is its own: every
// stand-in is either dynamic or kinematic, and none is the fixed body, which is `_ground` alone. So a body's solver
// index is its stand-in's companion, which is not read from the stand-in, by now out of the cache.
Motion IslandSolver::SolvedMotion(const Body& body) const {
    const int index = body.solverIndex;
    const btSolverBody& solved = m_tmpSolverBodyPool[index];
    return {FromBullet(solved.m_linearVelocity + _rows.LinearChange(index)),
            FromBullet(solved.m_angularVelocity + _rows.AngularChange(index))};
}

// Where a moving kinematic body drives something into what cannot move, the rows can never all be met: each pass
// pushes a little harder on both sides, and a start from the last step's loads would carry that on from step to step,
// far beyond any weight. When the squeeze ends, or the kinematic body speeds up, so much load goes off at once: a
// shark nosing a mop against the jamb of its hatch flung the mop across the tank. So a contact there starts the next
// step from no more than would stop the whole island at its speed of approach and hold it up.
void IslandSolver::StoreContactImpulses() {
    float islandMass = 0;
    if (_driven) {
        for (const Body* body : _island->bodies) islandMass += body->Mass().mass;
    }
    for (int i = 0; i < std::ssize(_contactRows); ++i) {
        const btSolverConstraint& row = m_tmpSolverContactConstraintPool[i];
        const auto& [contact, point, closingSpeed, aim] = _contactRows[i];
        Vec3 friction;
        for (const btSolverConstraint& part : FrictionRows(row))
            friction += DirectionOf(part) * float{part.m_appliedImpulse};
        point->impulse += row.m_appliedImpulse;
        contact->impulse += point->normal * float{row.m_appliedImpulse} + friction;

        // A blow is over with this step, and would be a bad guess for the next.
        const float approach = -Dot(contact->approachVelocity, point->normal);
        const bool wasBlow = approach > LeastBounceSpeed && !contact->wasTouching;
        const float toForce = wasBlow ? 0 : 1 / _info.m_timeStep;
        float load = row.m_appliedImpulse;
        if (_driven) {
            const float most = islandMass * (Max(approach, 0) + HeldAcceleration * _info.m_timeStep);
            // The friction that it carries stays within what its load allows.
            if (load > most) {
                friction *= most / load;
                load = most;
            }
        }
        point->load = load * toForce;
        point->friction = friction * toForce;
    }
}

}  // namespace engine::physics

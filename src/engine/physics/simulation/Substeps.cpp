#include "engine/physics/simulation/Substeps.h"

#include <ranges>

#include "engine/physics/simulation/IslandSolver.h"

namespace engine::physics {
namespace {

constexpr int SubstepCount = 4;
/// Passes in each smaller step for a body that hangs on what the step does not move, such as a guest carried by one
/// hand: its weight passes along its chain of joints, which the solver's own twelve let come apart half as far again
/// as it is swung.
constexpr int HeldIterations = 20;
constexpr int LingeringSteps = 15;
/// Of a landed limp body's links put back on their joints and out of what stays put, after its whole step.
constexpr int PlacingPasses = 8;
/// What the placing leaves of an overlap with what stays put, for the next step's contacts to bear on.
constexpr float PlacedOverlap = 0.0005f;  ///< Metres.
/// Of each of the limits of a strain.
constexpr float NearlyStrained = 0.5f;

struct Start {
    Body* body;
    Pose pose;
    Motion gain;  ///< From gravity, drag and forces in one substep.
};

/// A joint that holds anything at all. One that leaves its body free every way, such as a chair's until somebody sits
/// on it, gives the solver no rows: it strains nothing and holds nothing, and the island is solved as if it were not
/// there.
bool Ties(const Constraint* constraint) { return !constraint->IsFree(); }

auto TyingJoints(const Island& island) { return island.constraints | std::views::filter(Ties); }

/// Tied by no joint, as a bottle is, or a chair that nobody has sat on.
bool IsLoose(const Body* body) { return std::ranges::none_of(body->constraints, Ties); }

bool JoinsLooseThings(const Contact* contact) {
    const Body *a = contact->first->body, *b = contact->second->body;
    return IsDynamic(a) && IsDynamic(b) && (IsLoose(a) || IsLoose(b));
}

/// What a body is in a stack: itself if it is loose. The links of jointed bodies, such as a guest lying limp, count as
/// one thing together: a balloon that has come to rest on his hips and his spine rests on him alone.
const Body* ThingOf(const Body* body) { return IsLoose(body) ? body : nullptr; }

/// Whether the loose thing, touching `other` in one contact, touches something else in the one between `c` and `d`.
bool TouchesAnother(const Body* loose, const Body* other, const Body* c, const Body* d) {
    return loose && ((loose == c && other != d) || (loose == d && other != c));
}

/// A loose thing that touches two others, as the middle one of three crates stacked does, or one that lies across two.
/// Two bodies of several shapes each, such as two stools leant together, touch through many contacts and are still
/// only a pair, which whole steps hold well. So is a guest lying on the floor with a balloon or a few shards on him.
bool HoldsAStack(const Island& island) {
    const std::span<Contact*> contacts = island.contacts;
    for (size_t i = 0; i < contacts.size(); ++i) {
        if (!JoinsLooseThings(contacts[i])) continue;
        const Body *a = ThingOf(contacts[i]->first->body), *b = ThingOf(contacts[i]->second->body);
        for (size_t j = 0; j < i; ++j) {
            if (!JoinsLooseThings(contacts[j])) continue;
            const Body *c = ThingOf(contacts[j]->first->body), *d = ThingOf(contacts[j]->second->body);
            if (TouchesAnother(a, b, c, d) || TouchesAnother(b, a, c, d)) return true;
        }
    }
    return false;
}

/// The island's bodies, followed by the kinematic ones that move against them.
void ListMovers(const Island& island, std::vector<Start>& starts) {
    starts.clear();
    for (Body* body : island.bodies) {
        const Motion whole = std::exchange(body->motion, body->approach);
        const float share = 1.0f / SubstepCount;
        starts.push_back(
            {body,
             body->pose,
             {(whole.linear - body->approach.linear) * share, (whole.angular - body->approach.angular) * share}});
    }
    const auto addIfCarried = [&](Body* body) {
        const bool isCarried = body && !body->IsDynamic() && body->IsAwake();
        if (isCarried && std::ranges::count(starts, body, &Start::body) == 0) starts.push_back({body, body->pose});
    };
    for (const Constraint* constraint : island.constraints) {
        for (Body* body : {constraint->body, constraint->base}) addIfCarried(body);
    }
    for (const Contact* contact : island.contacts) {
        for (const Fixture* fixture : {contact->first, contact->second}) addIfCarried(fixture->body);
    }
}

/// Points go along with their body but do not turn with it, as they do not on anything that rolls.
void AdvanceContact(Contact& contact, float deltaTime) {
    const auto advance = [deltaTime](const Body* body, Vec3& point) {
        if (!body) return Vec3();
        const Vec3 displacement = body->travel.At(point - body->WorldCenter()) * deltaTime;
        point += body->travel.linear * deltaTime;
        return displacement;
    };
    for (Contact::Point& point : contact.points) {
        point.gap += Dot(advance(contact.first->body, point.onFirst) - advance(contact.second->body, point.onSecond),
                         point.normal);
    }
}

/// A joint whose body is to stay on its anchor.
bool IsClosable(const Constraint& constraint) {
    return !constraint.isSlack && IsDynamic(constraint.body) &&
           std::ranges::all_of(constraint.settings.linear, &Freedom::IsLocked);
}

bool MovesInTheSolve(const Body* body) { return IsDynamic(body) && body->IsAwake(); }

bool MeetsWhatStays(const Contact* contact) {
    return !MovesInTheSolve(contact->first->body) || !MovesInTheSolve(contact->second->body);
}

/// Links held by nothing that the island's own solve cannot move. Every joint holds its link on its anchor, as a
/// ragdoll's do; a rope, such as a balloon's, lifts otherwise in smaller steps.
bool IsLimpBody(const Island& island) {
    auto joints = TyingJoints(island);
    return !std::ranges::empty(joints) && std::ranges::all_of(joints, [](const Constraint* constraint) {
        return IsClosable(*constraint) && MovesInTheSolve(constraint->body) && MovesInTheSolve(constraint->base);
    });
}

/// A limp body touching nothing but itself. There is no contact with the scenery or with anything kinematic or
/// resting: once the body lands, its links are left where the contacts put them, or one put back on its joint could
/// end up in the floor.
bool IsInFlight(const Island& island) {
    return IsLimpBody(island) && std::ranges::none_of(island.contacts, MeetsWhatStays);
}

/// Links that each hang straight from something that the island's solve does not move, such as a coin on its chain
/// from a dancer's animated chest, and touch nothing that stays put. However fast they swing, no load passes along a
/// chain of them, and a link put back on its joint after a whole step lies where its joint holds it.
bool HangsFree(const Island& island) {
    auto joints = TyingJoints(island);
    return !std::ranges::empty(joints) && std::ranges::all_of(joints, [](const Constraint* constraint) {
        return IsClosable(*constraint) && !MovesInTheSolve(constraint->base) &&
               constraint->body->constraints.size() == 1;
    }) && std::ranges::none_of(island.contacts, MeetsWhatStays);
}

/// Solved in one whole step, each link then put back on its joint.
bool IsClosedAfterTheStep(const Island& island) { return IsInFlight(island) || HangsFree(island); }

/// A string that holds its body within its length, such as a balloon's.
bool IsString(const Constraint* constraint) {
    return !constraint->isSlack && !std::ranges::all_of(constraint->settings.linear, &Freedom::IsLocked);
}

/// Bodies tied by strings and nothing else, such as a balloon to a box.
bool HangsOnStrings(const Island& island) {
    auto joints = TyingJoints(island);
    return !std::ranges::empty(joints) && std::ranges::all_of(joints, IsString);
}

/// A joint that ties the island to something that its solve does not move: a hand, an animated bone, a resting body or
/// the world.
bool HoldsOnWhatStays(const Island& island) {
    return std::ranges::any_of(TyingJoints(island), [](const Constraint* constraint) {
        return !MovesInTheSolve(constraint->body) || !MovesInTheSolve(constraint->base);
    });
}

/// A limp body lying on the floor or against anything else that stays put.
bool HasLanded(const Island& island) {
    return IsLimpBody(island) && std::ranges::any_of(island.contacts, MeetsWhatStays);
}

/// Puts each body whose joint has come apart back on its anchor, from the root outwards and along the axes that it is
/// free to move on, by a shift of where the step takes it that gives it no speed. Each body counts only its first
/// joint that hangs it on another.
void CloseJoints(const Island& island, float deltaTime) {
    static thread_local std::vector<std::pair<int, int>> order;  // Depth and joint.
    const std::span<Constraint*> joints = island.constraints;
    const int count = static_cast<int>(joints.size());
    // The solver is done with its indices, and the island's bodies are its own: each notes its own joint there.
    for (int i = 0; i < count; ++i) {
        if (IsClosable(*joints[i]) && joints[i]->body->solverIndex < 0) joints[i]->body->solverIndex = i;
    }
    order.clear();
    for (int i = 0; i < count; ++i) {
        if (joints[i]->body->solverIndex != i) continue;
        int depth = 0;
        for (const Body* base = joints[i]->base; IsDynamic(base) && base->solverIndex >= 0 && depth < count;
             base = joints[base->solverIndex]->base) {
            ++depth;
        }
        order.emplace_back(depth, i);
    }
    std::ranges::sort(order);
    for (const auto& [depth, i] : order) {
        Constraint& joint = *joints[i];
        const Pose end = joint.body->Advanced(joint.body->travel, deltaTime);
        const Pose baseEnd = joint.base ? joint.base->Advanced(joint.base->travel, deltaTime) : Pose();
        const Vec3 gap = baseEnd.TransformPoint(joint.settings.baseFrame.position) -
                         end.TransformPoint(joint.settings.frame.position);
        joint.body->travel.linear += gap / deltaTime * joint.body->settings.freeToMove;
    }
    for (const Constraint* joint : joints) joint->body->solverIndex = -1;
}

/// Where a link of a landed limp body ends its step, as the placing moves it.
struct Placed {
    Body* body;
    Pose end;
    Vec3 center;         ///< Its centre of mass there.
    Mat3 turnByImpulse;  ///< The turn that an angular impulse gives it, taken where the step left it.
    float inverseMass;
};

Placed PlacedAtStepEnd(Body& body, float deltaTime) {
    const MassProperties& mass = body.Mass();
    const Pose end = body.Advanced(body.travel, deltaTime);
    // As `Body::SpinFrom` turns it: along each principal axis, by that axis' yield.
    const Mat3 axes = glm::mat3_cast(end.rotation * mass.axes);
    const Vec3 yields = body.settings.freeToTurn / mass.inertia;
    Mat3 weighed = axes;
    for (int axis = 0; axis < 3; ++axis) weighed[axis] *= yields[axis];
    return {&body, end, end.TransformPoint(mass.center), weighed * glm::transpose(axes),
            1 / Max(mass.mass, Body::MinMass)};
}

/// How far a unit impulse at the point along the direction moves the point along it.
float Yield(const Placed& placed, Vec3 point, Vec3 direction) {
    const Vec3 arm = Cross(point - placed.center, direction);
    return placed.inverseMass + Dot(arm, placed.turnByImpulse * arm);
}

/// Moves and turns the link by an impulse at the point, as the solver's travel would have, about its centre of mass.
void Shift(Placed& placed, Vec3 impulse, Vec3 point) {
    const Body& body = *placed.body;
    const Vec3 turn = placed.turnByImpulse * Cross(point - placed.center, impulse);
    const Quat spin = QuatXyzw(turn.x, turn.y, turn.z, 0) * placed.end.rotation;
    placed.end.rotation = Normalized(QuatXyzw(placed.end.rotation.x + spin.x / 2, placed.end.rotation.y + spin.y / 2,
                                              placed.end.rotation.z + spin.z / 2, placed.end.rotation.w + spin.w / 2));
    placed.center += impulse * placed.inverseMass * body.settings.freeToMove;
    placed.end.position = placed.center - placed.end.rotation * body.Mass().center;
}

/// After a whole step, puts a landed limp body's links back on their joints and out of what stays put, in a few passes
/// over both: each pass measures where the links have got to, so that a limb that turned far in the step is put back
/// along its arc, not along the line that the step's speeds take. A link on the floor goes back on its joint as the
/// floor lets it, and its neighbours come to it. This changes only where the step takes them, not their speeds.
void PlaceLinks(const Island& island, float deltaTime) {
    static thread_local std::vector<Placed> placed;
    placed.clear();
    for (Body* body : island.bodies) {
        body->solverIndex = static_cast<int>(placed.size());
        placed.push_back(PlacedAtStepEnd(*body, deltaTime));
    }
    const auto placedOf = [](const Body* body) {
        return IsDynamic(body) && body->solverIndex >= 0 ? &placed[static_cast<size_t>(body->solverIndex)] : nullptr;
    };
    // Where what stays put, or is carried along, has got to by the end of the step.
    const auto endOf = [deltaTime](const Body* body, Vec3 point) {
        return body ? body->Advanced(body->travel, deltaTime).TransformPoint(body->pose.InverseTransformPoint(point))
                    : point;
    };
    // Each point of contact with what stays put, with what the passes do not change worked out once: where it lies on
    // its link, how far the other side has moved by the end of the step, and where the solve left it, which mends
    // what overlap it finds there by a share in each step.
    struct PointOnLink {
        Placed* link;
        Vec3 local;       ///< In the link's own space.
        Vec3 onLink;      ///< In the world, as the step starts.
        Vec3 otherShift;  ///< How far the other side's point moves in the step.
        Vec3 out;         ///< Out of what stays put.
        float gap;        ///< As the step starts.
        float solved;     ///< As the solve left it.
    };
    static thread_local std::vector<PointOnLink> points;
    points.clear();
    for (const Contact* contact : island.contacts) {
        if (!MeetsWhatStays(contact)) continue;
        const Body *first = contact->first->body, *second = contact->second->body;
        Placed* link = placedOf(first) ? placedOf(first) : placedOf(second);
        if (!link) continue;
        const bool isFirst = link == placedOf(first);
        for (const Contact::Point& point : contact->points) {
            const Vec3 onLink = isFirst ? point.onFirst : point.onSecond;
            const Vec3 onOther = isFirst ? point.onSecond : point.onFirst;
            // The normal leads from the second to the first.
            points.push_back({link, link->body->pose.InverseTransformPoint(onLink), onLink,
                              endOf(isFirst ? second : first, onOther) - onOther,
                              isFirst ? point.normal : -point.normal, point.gap, 0});
        }
    }
    const auto gapAtEnd = [](const PointOnLink& point, Vec3 linkEnd) {
        return point.gap + Dot((linkEnd - point.onLink) - point.otherShift, point.out);
    };
    for (PointOnLink& point : points) point.solved = gapAtEnd(point, point.link->end.TransformPoint(point.local));
    for (int pass = 0; pass < PlacingPasses; ++pass) {
        for (const Constraint* joint : island.constraints) {
            Placed* body = placedOf(joint->body);
            if (!body || !IsClosable(*joint)) continue;
            Placed* base = placedOf(joint->base);
            const Vec3 anchor = body->end.TransformPoint(joint->settings.frame.position);
            const Vec3 baseFrame = joint->settings.baseFrame.position;
            const Vec3 baseAnchor =
                base ? base->end.TransformPoint(baseFrame)
                     : (joint->base ? endOf(joint->base, joint->base->pose.TransformPoint(baseFrame)) : baseFrame);
            const Vec3 gap = baseAnchor - anchor;
            const float length = Length(gap);
            if (length == 0) continue;
            const Vec3 direction = gap / length;
            const float yield = Yield(*body, anchor, direction) + (base ? Yield(*base, baseAnchor, direction) : 0);
            if (yield <= 0) continue;
            const Vec3 impulse = direction * (length / yield);
            Shift(*body, impulse, anchor);
            if (base) Shift(*base, -impulse, baseAnchor);
        }
        // A point is kept out of what stays put as far as the solve left it, or no deeper where the solve left it in an
        // overlap, which its mending undoes a share at a time: pushed out all at once, a link drags the rest of the
        // body after it, and the shark let go half through its hatch rose up the keeper's nook.
        for (const PointOnLink& point : points) {
            Placed& link = *point.link;
            const Vec3 linkEnd = link.end.TransformPoint(point.local);
            const float gap = gapAtEnd(point, linkEnd);
            const float least = Min(point.solved, -PlacedOverlap);
            if (gap >= least) continue;
            const float yield = Yield(link, linkEnd, point.out);
            if (yield > 0) Shift(link, point.out * ((least - gap) / yield), linkEnd);
        }
    }
    for (const Placed& each : placed) {
        each.body->travel = each.body->MotionTo(each.end, deltaTime);
        each.body->solverIndex = -1;
    }
}

/// A loose thing that a limb rests on or against and that itself stands on what stays put, such as the stool under a
/// guest who slumps on it at the bar.
bool LeansOnALooseThing(const Island& island) {
    const auto stands = [&island](const Body* thing) {
        return std::ranges::any_of(island.contacts, [thing](const Contact* contact) {
            return (contact->first->body == thing || contact->second->body == thing) && MeetsWhatStays(contact);
        });
    };
    return std::ranges::any_of(island.contacts, [&stands](const Contact* contact) {
        const Body *a = contact->first->body, *b = contact->second->body;
        return MovesInTheSolve(a) && MovesInTheSolve(b) && IsLoose(a) != IsLoose(b) && stands(IsLoose(a) ? a : b);
    });
}

/// Something that moves by itself and takes no push back, such as the player's capsule or a standing guest's bones,
/// touches a link. Placed after whole steps, a body let go against a wall as the player stepped back from it was left
/// propped up between the two; in the smaller steps it falls.
bool DrivenByAMover(const Island& island) {
    const auto moves = [](const Body* body) { return body && !body->IsDynamic() && body->IsAwake(); };
    return std::ranges::any_of(island.contacts, [&moves](const Contact* contact) {
        return moves(contact->first->body) || moves(contact->second->body);
    });
}

/// A limp body of many links, such as a guest's, lying on the floor or against anything else that stays put, and held
/// by nothing: solved in one whole step, its links then placed. A thing or two joined, such as a dart stuck in a box,
/// keeps the smaller steps. So does one that leans on a loose thing: a sailor shot on his bar stool, placed on it after
/// whole steps, was off it and on the floor within the second, where in smaller steps he stays slumped on it a while.
/// So does one that a mover touches.
bool IsPlacedAfterTheStep(const Island& island) {
    constexpr std::ptrdiff_t LeastLinks = 4;
    return std::ranges::distance(TyingJoints(island)) >= LeastLinks && HasLanded(island) && !HoldsOnWhatStays(island) &&
           !HoldsAStack(island) && !LeansOnALooseThing(island) && !DrivenByAMover(island);
}

}  // namespace

bool NeedsSubsteps(const Island& island, float deltaTime) {
    bool strained = false, lingers = false;
    for (Constraint* constraint : island.constraints) {
        if (!Ties(constraint)) {
            constraint->strainedSteps = 0;
            continue;
        }
        const bool isStrained = constraint->IsStrained(deltaTime);
        constraint->strainedSteps = isStrained ? LingeringSteps : Max(constraint->strainedSteps - 1, 0);
        strained |= isStrained;
        lingers |= constraint->strainedSteps > 0;
    }
    // A body that has landed rolls on for a while after the blow, and whole steps would let its joints gape as it
    // does; but once all of it turns and pulls at less than half what strains a joint, they hold it closed as well.
    // So they hold a balloon on its string. A body carried by one limb passes its weight along its joints, and keeps
    // the smaller steps until what set it swinging has died down.
    if (lingers && !strained && (HasLanded(island) || HangsOnStrings(island))) {
        lingers = std::ranges::any_of(TyingJoints(island), [deltaTime](const Constraint* constraint) {
            return constraint->IsStrained(deltaTime, NearlyStrained);
        });
    }
    return strained || lingers || HoldsAStack(island);
}

float SolveCost(const Island& island) {
    // A joint gives up to six rows, a contact's point three with its friction. Whole steps take a dozen passes or so.
    constexpr float WholeStepPasses = 12;
    float rows = 6 * static_cast<float>(std::ranges::distance(TyingJoints(island)));
    for (const Contact* contact : island.contacts) rows += 3 * static_cast<float>(contact->points.size());
    if (!island.needsSubsteps) return rows * WholeStepPasses;
    if (IsClosedAfterTheStep(island) || IsPlacedAfterTheStep(island)) return rows * WholeStepPasses;
    return rows * SubstepCount * (HoldsOnWhatStays(island) ? HeldIterations : WholeStepPasses);
}

void SolveInSubsteps(IslandSolver& solver, const Island& island, int leastIterations, float deltaTime) {
    // A body in flight that nothing holds, such as a guest flung out cold, turns its limbs as fast as any, but nothing
    // pulls them apart but their own swing: a whole step, with its links put back on their joints afterwards, keeps
    // them closer than smaller steps did. So it does for a coin that swings on its chain from a twisting chest.
    if (IsClosedAfterTheStep(island)) {
        solver.Solve(island, leastIterations, deltaTime);
        CloseJoints(island, deltaTime);
        return;
    }
    // One that has landed, such as a guest tumbling across the floor after a blow, turns as fast, and smaller steps
    // had kept its joints from gaping as the straight lines of the speeds leave its turning limbs off their anchors.
    // Its links placed on their joints along their arcs after a whole step, and kept out of the floor as they are,
    // hold it closer than four smaller steps did, for a quarter of the work.
    if (IsPlacedAfterTheStep(island)) {
        solver.Solve(island, leastIterations, deltaTime);
        PlaceLinks(island, deltaTime);
        return;
    }

    static thread_local std::vector<Start> starts;
    ListMovers(island, starts);

    // Anything else that nothing holds, such as a guest lying among a heap of bottles, takes fewer passes than the
    // solver's own: in steps a quarter as long the pull passes along its joints as well in ten, and what a substep
    // leaves of a stretch, the next mends again, so half of them find its travel as well as all did.
    const bool isHeld = HoldsOnWhatStays(island);
    if (isHeld) leastIterations = Max(leastIterations, HeldIterations);
    const auto mending = isHeld ? IslandSolver::Mending::Full : IslandSolver::Mending::Light;
    const float substep = deltaTime / SubstepCount;
    for (int i = 0; i < SubstepCount; ++i) {
        for (const Start& start : starts) start.body->motion += start.gain;
        solver.Solve(island, leastIterations, substep, mending);
        if (i + 1 < SubstepCount) {
            for (Contact* contact : island.contacts) AdvanceContact(*contact, substep);
        }
        for (const Start& start : starts) start.body->Advance(start.body->travel, substep);
    }

    for (const auto& [body, pose, gain] : starts) {
        const Pose end = std::exchange(body->pose, pose);
        if (body->IsDynamic()) body->travel = body->MotionTo(end, deltaTime);
    }
}

}  // namespace engine::physics

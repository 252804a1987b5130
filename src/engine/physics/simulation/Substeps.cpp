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
    if (IsClosedAfterTheStep(island)) return rows * WholeStepPasses;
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

    static thread_local std::vector<Start> starts;
    ListMovers(island, starts);

    // Anything else, such as a guest tumbling across the floor, takes fewer passes than the solver's own: in steps a
    // quarter as long the pull passes along its joints as well in ten, and what a substep leaves of a stretch, the
    // next mends again, so half of them find its travel as well as all did.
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

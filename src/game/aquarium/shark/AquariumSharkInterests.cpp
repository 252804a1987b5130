/*
 * Keeps the list of what the shark is after and points its target and eyes at the entry added
 * last. AgeInterests drops entries that have waited too long, and InterestPointReached, which the
 * swimming code calls on arrival, feeds on food and moves on to the next entry. Both write the
 * target point that the swimming steers by, and both fall back to a patrol point when the list
 * runs out.
 */
#include "engine/scene/Tweens.h"
#include "game/aquarium/shark/AquariumSharkTransition.h"
#include "game/aquarium/shark/Shark.h"
#include "game/aquarium/shark/SharkEyesModule.h"
#include "game/aquarium/zone/AquariumZone.h"
#include "game/props/food/ISharkInteractable.h"
#include "game/spatial/distance/DistanceCheckAgent.h"

// What the shark is after: what fell into the water, oldest first, each with its age, forgotten when it has not been
// reached in time, unless it is a guest still in the water; and what it does when it gets there.

namespace fernwick {
namespace {

constexpr float EatSeconds = 0.3f;

}  // namespace

std::vector<Ref<DistanceCheckAgent>> AquariumSharkTransition::Interests() const {
    std::vector<Ref<DistanceCheckAgent>> agents;
    for (const Interest& interest : _agentInterests) agents.push_back(interest.agent);
    return agents;
}

float AquariumSharkTransition::InterestAge(const DistanceCheckAgent& agent) const {
    for (const Interest& interest : _agentInterests) {
        if (interest.agent == &agent) return interest.age;
    }
    return 0;
}

AquariumSharkTransition::Interest* AquariumSharkTransition::FindInterest(const DistanceCheckAgent& agent) {
    for (Interest& interest : _agentInterests) {
        if (interest.agent == &agent) return &interest;
    }
    return nullptr;
}

// An agent is listed once: setting it again restarts its age but leaves its place in the order.
void AquariumSharkTransition::SetInterest(DistanceCheckAgent& agent) {
    if (Interest* found = FindInterest(agent)) {
        found->age = 0;
    } else {
        _agentInterests.push_back({&agent, 0});
    }
}

void AquariumSharkTransition::RemoveInterest(const DistanceCheckAgent& agent) {
    std::erase_if(_agentInterests, [&](const Interest& interest) { return interest.agent == &agent; });
}

// The newest entry wins. If A was added and then B, B is current until it is removed, and then A
// is again.
Ref<DistanceCheckAgent> AquariumSharkTransition::CurrentInterest() const {
    return _agentInterests.empty() ? nullptr : _agentInterests.back().agent;
}

bool AquariumSharkTransition::IsInterestType(const DistanceCheckAgent& agent) const {
    return std::ranges::count(_initerestAgentTypes, agent.AgentType()) > 0;
}

bool AquariumSharkTransition::IsActorType(const DistanceCheckAgent& agent) const {
    return agent.AgentType() == _actorAgentType;
}

bool AquariumSharkTransition::IsHeadOrTail(const DistanceCheckAgent& agent) const {
    return _shark->HeadAgent() == &agent || _shark->TailAgent() == &agent;
}

void AquariumSharkTransition::EyesFollowTarget() {
    if (const Ref<SharkEyesModule> eyes = _shark->EyesModule()) eyes->SetTarget(_targetPoint);
}

void AquariumSharkTransition::EyesReset() {
    if (const Ref<SharkEyesModule> eyes = _shark->EyesModule()) eyes->ResetToDefault();
}

void AquariumSharkTransition::AgeInterests(float deltaTime) {
    if (_agentInterests.empty()) return;
    // The loop walks a copy of the agents, since RemoveInterest erases from the list itself; each
    // entry is looked up afresh for the same reason.
    _expiredInterests.clear();
    for (const Interest& interest : _agentInterests) _expiredInterests.push_back(interest.agent);
    bool targetRemoved = false;
    for (auto it = _expiredInterests.rbegin(); it != _expiredInterests.rend(); ++it) {
        const Ref<DistanceCheckAgent>& agent = *it;
        Interest* interest = agent ? FindInterest(*agent) : nullptr;
        if (!interest) continue;
        // A guest in the water stays of interest for as long as it is there.
        if (IsActorType(*agent) && agent->Owner().IsActive() && _aquariumZone->Contains(*agent)) {
            interest->age = 0;
            continue;
        }
        interest->age += deltaTime;
        // With a timeout of 5, an age of 4.9 and a step of 0.2 make 5.1, and the entry goes.
        if (interest->age < _interestTimeout) continue;
        // The owner is compared before the removal, and the new target is chosen after the loop,
        // when the entries that are left are known.
        targetRemoved |= &agent->Owner() == _targetPoint.Get();
        RemoveInterest(*agent);
    }
    _expiredInterests.clear();
    // Losing an entry that the shark was not heading for leaves its course alone.
    if (!targetRemoved) return;
    if (const Ref<DistanceCheckAgent> current = CurrentInterest()) {
        _targetPoint = &current->Owner();
        EyesFollowTarget();
    } else if (!_path.empty()) {
        _targetPoint = SteppedPatrolPoint();
        EyesReset();
    }
}

void AquariumSharkTransition::InterestPointReached() {
    // While this pause runs, FollowInterests holds the shark in place and just turns it towards
    // the target.
    _currentInterestPause = _interestReachPause;
    if (const Ref<DistanceCheckAgent> current = CurrentInterest()) {
        if (const Ref<ISharkInteractable> food =
                _targetPoint ? _targetPoint->GetComponent<ISharkInteractable>() : nullptr) {
            // The food glides to where the eat point is now, read once at the start, and is eaten
            // when it arrives. It may be destroyed on the way, hence the check in the callback.
            Tweens::Move(food->Transform(), _shark->EatPoint()->Position(), EatSeconds).OnComplete([food] {
                if (food) food->SharkInteract();
            });
        }
        // A guest still in the water stays on the list after being reached, so the shark comes at
        // it again once the pause is over. Anything else is done with after one visit.
        if (IsActorType(*current) && current->Owner().IsActive() && _aquariumZone->Contains(*current)) {
            _targetPoint = &current->Owner();
            EyesFollowTarget();
            return;
        }
        RemoveInterest(*current);
        if (const Ref<DistanceCheckAgent> next = CurrentInterest()) {
            _targetPoint = &next->Owner();
            EyesFollowTarget();
            return;
        }
    }
    // Reached when no interest is left. The draw leaves out the present target, so the target must
    // not be cleared before it.
    _targetPoint = DrawnPatrolPoint();
    EyesReset();
}

}  // namespace fernwick

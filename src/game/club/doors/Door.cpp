/*
 * Keeps a list of the allowed agents standing in the area, fed by the distance system's events,
 * and changes state when the list gains its first or loses its last. Each such change goes first
 * to the listeners through SetOpened and then to the animator.
 */
#include "game/club/doors/Door.h"

#include "game/spatial/distance/DistanceCheckSystem.h"

namespace fernwick {
namespace {

const AnimatorId OPEN("Open");
const AnimatorId CLOSE("Close");

}  // namespace

void Door::Describe(Schema<Door>& schema) {
    schema.Required("agentTypes", &Door::_agentTypes)
        .Required("animator", &Door::_animator)
        .Required("checkArea", &Door::_checkArea)
        .Method("Open", &Door::Open)
        .Method("Close", &Door::Close);
}

void Door::TryAddAgent(CheckAgentType agentType) {
    if (!Allows(agentType)) _agentTypes.push_back(agentType);
}

// A trigger waits until it is taken, so a stale one would undo the newer.
void Door::Open() {
    _animator->ResetTrigger(CLOSE);
    _animator->SetTrigger(OPEN);
}

void Door::Close() {
    _animator->ResetTrigger(OPEN);
    _animator->SetTrigger(CLOSE);
}

void Door::Inject(Container& services) { services.Fill(_distanceCheckSystem); }

void Door::OnEnable() {
    const int area = _checkArea->InstanceId();
    _distanceCheckSystem->RegisterEventOnInAreaIdAnyAgent(area, {this, &Door::OnAgentInArea});
    _distanceCheckSystem->RegisterEventOnLeaveAreaIdAnyAgent(area, {this, &Door::OnAgentLeaveArea});
}

void Door::OnDisable() {
    // Takes back the same pairs of area and callback that OnEnable registered.
    const int area = _checkArea->InstanceId();
    _distanceCheckSystem->RemoveEventOnInAreaIdAnyAgent(area, {this, &Door::OnAgentInArea});
    _distanceCheckSystem->RemoveEventOnLeaveAreaIdAnyAgent(area, {this, &Door::OnAgentLeaveArea});
}

void Door::OnAgentInArea(DistanceCheckAgent& agent, DistanceCheckArea&) {
    if (!Allows(agent.AgentType())) return;
    const Ref<DistanceCheckAgent> visitor = agent;
    // An agent is listed once however often it is reported, so that a single departure is enough
    // to remove it.
    if (std::ranges::count(_agentsInArea, visitor) == 0) _agentsInArea.push_back(visitor);
    if (_isOpened) return;
    SetOpened(true);
    Open();
}

void Door::OnAgentLeaveArea(DistanceCheckAgent& agent, DistanceCheckArea&) {
    // Whatever its kind, since that may have been taken away while it stood here. The destroyed never report leaving.
    std::erase_if(_agentsInArea, [&](const Ref<DistanceCheckAgent>& listed) { return !listed || &*listed == &agent; });
    // With two agents inside, the first departure leaves one listed and the door stays open.
    if (!_isOpened || !_agentsInArea.empty()) return;
    SetOpened(false);
    Close();
}

void Door::SetOpened(bool opened) {
    // Set before the listeners are called, so that one asking IsOpened gets the new state.
    _isOpened = opened;
    OnChangeState(opened);
}

}  // namespace fernwick

/*
 * Lists the chairs inside its area from the enter and leave events of the distance check system,
 * which it hears only while enabled. The list keeps the order of arrival, and its first chair is
 * the one handed out and tweened onto the place.
 */
#include "game/weapons/chairs/ChairPoint.h"

#include "engine/base/Lists.h"
#include "engine/scene/Tweens.h"
#include "game/spatial/distance/DistanceCheckAgent.h"
#include "game/spatial/distance/DistanceCheckSystem.h"
#include "game/weapons/chairs/Chair.h"

namespace fernwick {

namespace {
constexpr float FixSeconds = 0.5f;
}  // namespace

void ChairPoint::Inject(Container& services) { services.Fill(_distanceCheckSystem); }

void ChairPoint::Awake() { _area = GetComponent<DistanceCheckArea>(); }

void ChairPoint::OnEnable() {
    if (!_area) return;
    _distanceCheckSystem->RegisterEventOnInAreaIdAnyAgent(_area->InstanceId(), {this, &ChairPoint::OnAgentEnter});
    _distanceCheckSystem->RegisterEventOnLeaveAreaIdAnyAgent(_area->InstanceId(), {this, &ChairPoint::OnAgentLeave});
}

void ChairPoint::OnDisable() {
    if (!_area || !_distanceCheckSystem) return;
    // Removal has to pass the same area id and callback as the registration did.
    _distanceCheckSystem->RemoveEventOnInAreaIdAnyAgent(_area->InstanceId(), {this, &ChairPoint::OnAgentEnter});
    _distanceCheckSystem->RemoveEventOnLeaveAreaIdAnyAgent(_area->InstanceId(), {this, &ChairPoint::OnAgentLeave});
}

void ChairPoint::OnAgentEnter(DistanceCheckAgent& agent, DistanceCheckArea&) {
    const Ref<Chair> chair = agent.GetComponent<Chair>();
    // A chair reported again is not added twice and keeps its place in the order.
    if (chair && !Contains(_chairs, chair)) _chairs.push_back(chair);
}

void ChairPoint::OnAgentLeave(DistanceCheckAgent& agent, DistanceCheckArea&) {
    if (const Ref<Chair> chair = agent.GetComponent<Chair>()) std::erase(_chairs, chair);
}

// The front of an empty list is undefined, so ask IsHaveChair first.
Chair& ChairPoint::ActiveChair() const { return *_chairs.front(); }

Sequence ChairPoint::FixChairTransform() {
    Sequence sequence = Tweens::NewSequence(this);
    // Destroyed chairs leave empty references behind; they go first, so that the front is a living
    // chair.
    std::erase_if(_chairs, [](const Ref<Chair>& chair) { return !chair; });
    if (_chairs.empty()) return sequence;
    SceneObject& chair = _chairs.front()->Owner();
    // Joined, the turn runs beside the move, and both take half a second together.
    return sequence.Append(Tweens::Move(chair, Owner().Position(), FixSeconds))
        .Join(Tweens::Rotate(chair, Owner().Rotation(), FixSeconds));
}

}  // namespace fernwick

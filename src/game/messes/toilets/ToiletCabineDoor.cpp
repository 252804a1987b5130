/*
 * Opens the cabin door for agents of the listed types and keeps the button from shutting it on
 * them. Area events keep _actorsInArea up to date, and both they and SetOpen pass through
 * UpdateButtonEnabled, which works out the button's state from that list and _isOpen. Opening by
 * approach and by button share SetOpen, so the swing, the button and OnChangeState stay in step.
 */
#include "game/messes/toilets/ToiletCabineDoor.h"

#include "engine/scene/Tweens.h"
#include "game/player/world/WorldButton.h"
#include "game/spatial/distance/DistanceCheckSystem.h"

namespace fernwick {
namespace {

using Self = ToiletCabineDoor;

}  // namespace

void ToiletCabineDoor::Describe(Schema<ToiletCabineDoor>& schema) {
    schema.Required("doorPivot", &Self::_doorPivot)
        .Required("approachArea", &Self::_approachArea)
        .Required("worldButton", &Self::_worldButton)
        .Required("openingAgentTypes", &Self::_openingAgentTypes)
        .Field("hingeAxis", &Self::_hingeAxis)
        .Field("closedAngle", &Self::_closedAngle)
        .Field("openAngle", &Self::_openAngle)
        .Field("openDuration", &Self::_openDuration)
        .Field("closeDuration", &Self::_closeDuration)
        .Field("openEase", &Self::_openEase)
        .Field("closeEase", &Self::_closeEase)
        .Method("OnButtonPressed", &Self::OnButtonPressed);
}

void ToiletCabineDoor::Inject(Container& services) { services.Fill(_distanceCheckSystem); }

// Both angles are added to this pose, so the pivot has to stand shut when the door awakes.
void ToiletCabineDoor::Awake() { _closedRotation = _doorPivot->LocalRotation(); }

void ToiletCabineDoor::OnEnable() {
    _distanceCheckSystem->OnAgentInArea.Add(this, &Self::OnAgentInArea);
    _distanceCheckSystem->OnAgentLeaveArea.Add(this, &Self::OnAgentLeaveArea);
    _worldButton->OnPress.Add(this, &Self::OnButtonPressed);
}

void ToiletCabineDoor::OnDisable() {
    _distanceCheckSystem->OnAgentInArea.Remove(this, &Self::OnAgentInArea);
    _distanceCheckSystem->OnAgentLeaveArea.Remove(this, &Self::OnAgentLeaveArea);
    if (_worldButton) _worldButton->OnPress.Remove(this, &Self::OnButtonPressed);
}

bool ToiletCabineDoor::Opens(const DistanceCheckAgent& agent, const DistanceCheckArea& area) const {
    // The system reports agents for other areas too, so the area is compared by identity and the
    // agent by its type.
    return &area == _approachArea.Get() && std::ranges::count(_openingAgentTypes, agent.AgentType()) > 0;
}

void ToiletCabineDoor::OnAgentInArea(DistanceCheckAgent& agent, DistanceCheckArea& area) {
    if (!Opens(agent, area)) return;
    const Ref<DistanceCheckAgent> opener = agent;
    // Listed before the door opens, so that the button update inside SetOpen already sees the
    // guest and switches the button off.
    if (std::ranges::count(_actorsInArea, opener) == 0) _actorsInArea.push_back(opener);
    UpdateButtonEnabled();
    // A second guest at an open door does not start the swing again.
    if (!_isOpen) SetOpen(true);
}

void ToiletCabineDoor::OnAgentLeaveArea(DistanceCheckAgent& agent, DistanceCheckArea& area) {
    if (!Opens(agent, area)) return;
    std::erase_if(_actorsInArea, [&](const Ref<DistanceCheckAgent>& one) { return !one || one.Get() == &agent; });
    UpdateButtonEnabled();
}

void ToiletCabineDoor::UpdateButtonEnabled() {
    // An agent destroyed inside the area may leave an empty reference, which would otherwise hold
    // the button off. Then, open with one guest disables it, open with none enables it, and shut
    // enables it whoever is there.
    std::erase_if(_actorsInArea, [](const Ref<DistanceCheckAgent>& one) { return !one; });
    _worldButton->SetEnabled(!_isOpen || _actorsInArea.empty());
}

// A new swing starts from wherever the last one had got to.
void ToiletCabineDoor::SetOpen(bool open) {
    // Set before the button update below, which reads it. The state and OnChangeState thus change
    // as the swing begins, not when it ends.
    _isOpen = open;
    _swingTween.Kill();
    // With the default angles, opening aims 95 degrees about the hinge from the shut pose and
    // closing aims back at that pose, however far the last swing got.
    const Quat target = _closedRotation * AngleAxis(open ? _openAngle : _closedAngle, _hingeAxis);
    _swingTween = Tweens::LocalRotate(*_doorPivot, target, open ? _openDuration : _closeDuration)
                      .SetEase(open ? _openEase : _closeEase);
    UpdateButtonEnabled();
    OnChangeState(open);
}

}  // namespace fernwick

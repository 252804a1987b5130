#include "game/spatial/rendering/RoomRenderingGroupCondition.h"

#include "game/spatial/distance/DistanceCheckSystem.h"

namespace fernwick {
namespace {

using Self = RoomRenderingGroupCondition;

constexpr AreaFunction Rooms = AreaFunction::GameZoneArea;

}  // namespace

void RoomRenderingGroupCondition::Describe(Schema<RoomRenderingGroupCondition>& schema) {
    schema.Required("checkAreas", &Self::_checkAreas).Field("correctLookThreshold", &Self::_correctLookThreshold);
}

void RoomRenderingGroupCondition::Inject(Container& services) {
    RenderingGroupCondition::Inject(services);
    services.Fill(_distanceCheckSystem);
}

void RoomRenderingGroupCondition::OnEnable() {
    _playerAgent = DistanceCheckAgent::OfPlayer();
    _playerType = _playerAgent->AgentType();
    RenderingGroupCondition::OnEnable();
    for (const AreaZoneType zone : _checkAreas) {
        _distanceCheckSystem->RegisterEventOnInArea(_playerType, zone, Rooms, {this, &Self::OnAgentEnterArea});
        _distanceCheckSystem->RegisterEventOnLeaveArea(_playerType, zone, Rooms, {this, &Self::OnAgenLeaveArea});
    }
    _door->OnChangeState.Add(this, &Self::OnDoorStateChanged);
    if (_outerDoor) _outerDoor->OnChangeState.Add(this, &Self::OnOuterDoorStateChanged);
}

void RoomRenderingGroupCondition::OnDisable() {
    RenderingGroupCondition::OnDisable();
    for (const AreaZoneType zone : _checkAreas) {
        _distanceCheckSystem->RemoveEventOnInArea(_playerType, zone, Rooms, {this, &Self::OnAgentEnterArea});
        _distanceCheckSystem->RemoveEventOnLeaveArea(_playerType, zone, Rooms, {this, &Self::OnAgenLeaveArea});
    }
    _door->OnChangeState.Remove(this, &Self::OnDoorStateChanged);
    if (_outerDoor) _outerDoor->OnChangeState.Remove(this, &Self::OnOuterDoorStateChanged);
}

void RoomRenderingGroupCondition::UpdateStep(float) {
    const bool wayIsOpen = _isDoorOpen && (_isOuterDoorOpen || !_outerDoor);
    _conditionResult = wayIsOpen && CheckForCorrectAreas() && CheckForCorrectLook();
}

void RoomRenderingGroupCondition::OnAgentEnterArea(DistanceCheckAgent&, DistanceCheckArea& area) {
    if (std::ranges::count(_playerAreas, area.ZoneType()) == 0) _playerAreas.push_back(area.ZoneType());
}

void RoomRenderingGroupCondition::OnAgenLeaveArea(DistanceCheckAgent&, DistanceCheckArea& area) {
    std::erase(_playerAreas, area.ZoneType());
}

bool RoomRenderingGroupCondition::CheckForCorrectLook() const {
    const SceneObject& eye = _playerAgent->Owner();
    return Dot(Direction(eye.Position(), _lookTarget->Position()), eye.Forward()) > _correctLookThreshold;
}

}  // namespace fernwick

/*
 * Works out whether the player can see into a room through its doorways. Door and area events keep
 * the door flags and the list of the player's zones up to date, and UpdateStep combines these with
 * the player's facing and a line of sight into the condition's result. From a side room,
 * CanSeeThrough narrows one arc of bearings, seen from above, by each doorway in turn. The view is
 * blocked once nothing of that arc is left.
 */
#include "game/spatial/rendering/RoomRenderingGroupCondition.h"

#include "game/spatial/distance/DistanceCheckSystem.h"

namespace fernwick {
namespace {

using Self = RoomRenderingGroupCondition;

constexpr AreaFunction Rooms = AreaFunction::GameZoneArea;
/// Metres from the line of a wall within which the eye sees past its opening at any angle.
constexpr float InTheWall = 0.2f;

constexpr float FullTurn = 2 * Pi;

/// The bearing of a direction on the floor, in radians.
float Bearing(Vec3 direction) { return std::atan2(direction.x, direction.z); }

/// Bearings from `start` to `start + width`, less than half a turn.
struct Arc {
    float start = 0;
    float width = FullTurn;
};

}  // namespace

bool CanSeeThrough(Vec3 eye, std::span<const DoorwayOpening> openings) {
    // The full turn stands for no limit yet; the first opening that counts replaces it.
    Arc seen;
    for (const DoorwayOpening& opening : openings) {
        const Vec3 offset = eye - opening.center;
        const Vec3 along = Normalized(Flat(opening.halfWidth));
        // The cross product with the unit vector along the wall is the eye's distance from the
        // wall's line. Close to that line the bearings of the two ends say little, so the opening
        // sets no limit.
        if (std::abs(offset.x * along.z - offset.z * along.x) < InTheWall) continue;
        float start = Bearing(opening.center - opening.halfWidth - eye);
        float width = Repeat(Bearing(opening.center + opening.halfWidth - eye) - start, FullTurn);
        // The ends came in the other order, so the arc is taken from the other end. Bearings 0.3
        // and -0.3 give a width of 5.68, which becomes a start of 5.98 and a width of 0.6.
        if (width > Pi) {
            start += width;
            width = FullTurn - width;
        }
        start = Repeat(start, FullTurn);
        if (seen.width >= FullTurn) {
            seen = {start, width};
            continue;
        }
        // Each arc is under half a turn, so the two meet in one piece or not at all.
        const float into = Repeat(start - seen.start, FullTurn);
        // The new arc starts inside the seen one. Seen from 1.0 to 1.5, a new arc from 1.2 to 1.8
        // leaves 1.2 to 1.5.
        if (into <= seen.width) {
            seen = {start, Min(width, seen.width - into)};
        } else if (into + width >= FullTurn) {
            seen.width = Min(seen.width, into + width - FullTurn);
        } else {
            return false;
        }
    }
    return true;
}

void RoomRenderingGroupCondition::SideRoom::Describe(Schema<SideRoom>& schema) {
    schema.Required("zone", &SideRoom::zone).Required("doorway", &SideRoom::doorway);
}

void RoomRenderingGroupCondition::Describe(Schema<RoomRenderingGroupCondition>& schema) {
    schema.Required("checkAreas", &Self::_checkAreas)
        .Field("correctLookThreshold", &Self::_correctLookThreshold)
        .Field("sideRooms", &Self::_sideRooms)
        .Field("doorwayWidth", &Self::_doorwayWidth);
}

void RoomRenderingGroupCondition::Inject(Container& services) {
    RenderingGroupCondition::Inject(services);
    services.Fill(_distanceCheckSystem);
}

void RoomRenderingGroupCondition::OnEnable() {
    // The agent's type is kept because OnDisable must remove the handlers under the same type that
    // they were registered with.
    _playerAgent = DistanceCheckAgent::OfPlayer();
    _playerType = _playerAgent->AgentType();
    RenderingGroupCondition::OnEnable();
    for (const AreaZoneType zone : _checkAreas) {
        _distanceCheckSystem->RegisterEventOnInArea(_playerType, zone, Rooms, {this, &Self::OnAgentEnterArea});
        _distanceCheckSystem->RegisterEventOnLeaveArea(_playerType, zone, Rooms, {this, &Self::OnAgenLeaveArea});
    }
    ListenWhileEnabled(_door, &IDoorState::OnChangeState, &Self::OnDoorStateChanged);
    if (_outerDoor) ListenWhileEnabled(_outerDoor, &IDoorState::OnChangeState, &Self::OnOuterDoorStateChanged);
}

void RoomRenderingGroupCondition::OnDisable() {
    RenderingGroupCondition::OnDisable();
    for (const AreaZoneType zone : _checkAreas) {
        _distanceCheckSystem->RemoveEventOnInArea(_playerType, zone, Rooms, {this, &Self::OnAgentEnterArea});
        _distanceCheckSystem->RemoveEventOnLeaveArea(_playerType, zone, Rooms, {this, &Self::OnAgenLeaveArea});
    }
}

void RoomRenderingGroupCondition::UpdateStep(float) {
    // A missing outer door counts as open.
    const bool wayIsOpen = _isDoorOpen && (_isOuterDoorOpen || !_outerDoor);
    _conditionResult = wayIsOpen && CheckForCorrectAreas() && CheckForCorrectLook() && CheckForLineOfSight();
}

void RoomRenderingGroupCondition::OnAgentEnterArea(DistanceCheckAgent&, DistanceCheckArea& area) {
    if (std::ranges::count(_playerAreas, area.ZoneType()) == 0) _playerAreas.push_back(area.ZoneType());
}

void RoomRenderingGroupCondition::OnAgenLeaveArea(DistanceCheckAgent&, DistanceCheckArea& area) {
    std::erase(_playerAreas, area.ZoneType());
}

bool RoomRenderingGroupCondition::CheckForCorrectLook() const {
    const SceneObject& eye = _playerAgent->Owner();
    // With the default threshold of 0.1, a target up to about 84 degrees off the forward axis
    // counts as faced.
    return Dot(Direction(eye.Position(), _lookTarget->Position()), eye.Forward()) > _correctLookThreshold;
}

DoorwayOpening RoomRenderingGroupCondition::OpeningOf(const SceneObject& doorway) const {
    return {doorway.Position(), doorway.Right() * (_doorwayWidth / 2)};
}

bool RoomRenderingGroupCondition::CheckForLineOfSight() const {
    if (_sideRooms.empty()) return true;
    const Vec3 eye = _playerAgent->Owner().Position();
    const DoorwayOpening ownDoorway = OpeningOf(*_lookTarget);
    for (const AreaZoneType zone : _playerAreas) {
        const auto sideRoom = std::ranges::find(_sideRooms, zone, &SideRoom::zone);
        // A zone that is not a side room has no doorway of its own in the way, so being in it
        // settles the matter.
        if (sideRoom == _sideRooms.end()) return true;
        // Both openings must share a line from the eye; the target serves as the middle of this
        // room's own doorway.
        const std::array openings{OpeningOf(*sideRoom->doorway), ownDoorway};
        if (CanSeeThrough(eye, openings)) return true;
    }
    return false;
}

}  // namespace fernwick

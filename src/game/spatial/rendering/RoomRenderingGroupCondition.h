#pragma once

#include <span>

#include "game/spatial/distance/DistanceCheckAgent.h"
#include "game/spatial/rendering/IDoorState.h"
#include "game/spatial/rendering/RenderingGroupCondition.h"

namespace fernwick {

/// A doorway seen from above: the middle of its opening, and half of the opening along the wall.
struct DoorwayOpening {
    Vec3 center;
    Vec3 halfWidth;
};

/// Whether some line from the eye, seen from above, passes through every one of the openings. An eye standing in the
/// line of an opening's wall is taken to see through it every way.
bool CanSeeThrough(Vec3 eye, std::span<const DoorwayOpening> openings);

/// Holds while the doors on the way are open, and the player stands in one of its zones and faces its target.
/// A subclass names the doors and the target, which stands in the room's doorway.
class RoomRenderingGroupCondition : public RenderingGroupCondition {
public:
    /// A zone that is a room of its own, with the doorway through which one looks out of it.
    struct SideRoom {
        static void Describe(Schema<SideRoom>& schema);

        AreaZoneType zone{0};
        Ref<SceneObject> doorway;  ///< At the middle of the opening, its X axis along the wall.
    };

    static void Describe(Schema<RoomRenderingGroupCondition>& schema);

protected:
    Ref<IDoorState> _door;
    Ref<IDoorState> _outerDoor;  ///< A second one to look through, if there is one.
    Ref<SceneObject> _lookTarget;

private:
    void Inject(Container& services) override;
    void OnEnable() override;
    void OnDisable() override;
    void UpdateStep(float delta) override;

    void OnAgentEnterArea(DistanceCheckAgent& agent, DistanceCheckArea& area);
    void OnAgenLeaveArea(DistanceCheckAgent& agent, DistanceCheckArea& area);
    void OnDoorStateChanged(bool open) { _isDoorOpen = open; }
    void OnOuterDoorStateChanged(bool open) { _isOuterDoorOpen = open; }
    bool CheckForCorrectAreas() const { return !_playerAreas.empty(); }
    bool CheckForCorrectLook() const;
    /// From a side room the room is seen only along a line through both doorways.
    bool CheckForLineOfSight() const;
    DoorwayOpening OpeningOf(const SceneObject& doorway) const;

    std::vector<AreaZoneType> _checkAreas;  ///< The zones from which the room can be seen.
    float _correctLookThreshold = 0.1f;     ///< The cosine of the widest angle that still counts as facing.
    std::vector<SideRoom> _sideRooms;       ///< Those of `_checkAreas` that are rooms with a doorway of their own.
    float _doorwayWidth = 1.4f;             ///< Metres of an opening, this room's own and a side room's.

    Ref<DistanceCheckSystem> _distanceCheckSystem;

    Ref<DistanceCheckAgent> _playerAgent;
    CheckAgentType _playerType;
    std::vector<AreaZoneType> _playerAreas;
    bool _isDoorOpen = false;
    bool _isOuterDoorOpen = false;
};

}  // namespace fernwick

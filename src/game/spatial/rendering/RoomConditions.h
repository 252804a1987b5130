#pragma once

#include "game/spatial/rendering/RoomRenderingGroupCondition.h"

namespace fernwick {

/// The hall, seen from a side room.
class AudienceRenderingGroupCondition final : public RoomRenderingGroupCondition {
public:
    static void Describe(Schema<AudienceRenderingGroupCondition>& schema);

private:
    void Awake() override { _lookTarget = _uniqueDotCheckPoint ? _dotCheckPoint : _audienceArea; }

    Ref<SceneObject> _audienceArea;
    Ref<SceneObject> _dotCheckPoint;
    bool _uniqueDotCheckPoint = false;  ///< The player must face `_dotCheckPoint` rather than the area.
};

class JanitorRoomRenderingGroupCondition final : public RoomRenderingGroupCondition {
public:
    static void Describe(Schema<JanitorRoomRenderingGroupCondition>& schema);
};

/// A room that may lie behind two doors.
class SmokeRoomRenderingGroupCondition final : public RoomRenderingGroupCondition {
public:
    static void Describe(Schema<SmokeRoomRenderingGroupCondition>& schema);
};

/// The restroom, or any other room with one door.
class ToiletRenderingGroupCondition final : public RoomRenderingGroupCondition {
public:
    static void Describe(Schema<ToiletRenderingGroupCondition>& schema);
};

}  // namespace fernwick

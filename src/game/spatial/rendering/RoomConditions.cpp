/*
 * Binds the serialized names of four kinds of room to the door and look target that their shared
 * base condition works with. The behaviour itself lies in that base, so a room differs here in its
 * names and in which references it demands.
 */
#include "game/spatial/rendering/RoomConditions.h"

namespace fernwick {

void AudienceRenderingGroupCondition::Describe(Schema<AudienceRenderingGroupCondition>& schema) {
    using Self = AudienceRenderingGroupCondition;
    // The look target is not bound here: Awake copies it from one of the two points, chosen by
    // `uniqueDotCheckPoint`, so neither point is required by itself.
    schema.Extends<RoomRenderingGroupCondition>()
        .Required("door", &Self::_door)
        .Field("audienceArea", &Self::_audienceArea)
        .Field("dotCheckPoint", &Self::_dotCheckPoint)
        .Field("uniqueDotCheckPoint", &Self::_uniqueDotCheckPoint);
}

void JanitorRoomRenderingGroupCondition::Describe(Schema<JanitorRoomRenderingGroupCondition>& schema) {
    using Self = JanitorRoomRenderingGroupCondition;
    schema.Extends<RoomRenderingGroupCondition>()
        .Required("janitorToAudienceDoor", &Self::_door)
        .Required("followArea", &Self::_lookTarget);
}

void SmokeRoomRenderingGroupCondition::Describe(Schema<SmokeRoomRenderingGroupCondition>& schema) {
    using Self = SmokeRoomRenderingGroupCondition;
    // The outer door may be left empty, and the base then treats that part of the way as open.
    schema.Extends<RoomRenderingGroupCondition>()
        .Required("smokeRoomDoor", &Self::_door)
        .Field("audienceToToiletDoor", &Self::_outerDoor)
        .Required("smokeRoomArea", &Self::_lookTarget);
}

void ToiletRenderingGroupCondition::Describe(Schema<ToiletRenderingGroupCondition>& schema) {
    using Self = ToiletRenderingGroupCondition;
    schema.Extends<RoomRenderingGroupCondition>()
        .Required("audienceToToiletDoor", &Self::_door)
        .Required("toiletArea", &Self::_lookTarget);
}

}  // namespace fernwick

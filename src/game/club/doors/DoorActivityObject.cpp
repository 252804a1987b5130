/*
 * Makes the door a required setting, since Awake subscribes to it.
 */
#include "game/club/doors/DoorActivityObject.h"

namespace fernwick {

void DoorActivityObject::Describe(Schema<DoorActivityObject>& schema) {
    schema.Required("door", &DoorActivityObject::_door);
}

}  // namespace fernwick

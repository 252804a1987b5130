/*
 * Serves each item of a prepared list onto one tray at start, as its child, and passes over empty
 * entries.
 */
#include "game/props/trays/ServTrayAutoSetup.h"

#include "game/props/trays/ServItem.h"
#include "game/props/trays/ServTray.h"

namespace fernwick {

void ServTrayAutoSetup::Describe(Schema<ServTrayAutoSetup>& schema) {
    schema.Required("servTray", &ServTrayAutoSetup::_servTray).Field("initialItems", &ServTrayAutoSetup::_initialItems);
}

void ServTrayAutoSetup::Start() {
    for (const Ref<ServItem>& item : _initialItems)
        if (item) item->Serv(*_servTray, true);
}

}  // namespace fernwick

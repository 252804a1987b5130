#include "game/guests/events/EventCollectorInstaller.h"

#include "game/guests/events/EventCollector.h"

namespace fernwick {

void EventCollectorInstaller::Describe(Schema<EventCollectorInstaller>& schema) {
    schema.Required("eventCollector", &EventCollectorInstaller::_eventCollector);
}

void EventCollectorInstaller::InstallBindings(Container& services) { services.Bind(_eventCollector); }

}  // namespace fernwick

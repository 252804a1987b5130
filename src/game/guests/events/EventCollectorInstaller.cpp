#include "game/guests/events/EventCollectorInstaller.h"

#include "game/guests/events/EventCollector.h"

namespace fernwick {

void EventCollectorInstaller::Describe(Schema<EventCollectorInstaller>& schema) {
    schema.Required("eventCollector", &EventCollectorInstaller::_eventCollector);
}

void EventCollectorInstaller::InstallBindings(Container& services) {
    // The actors' modules lie below the guests and know the board only as their own interface.
    services.Bind(_eventCollector).As<EventCollector>().As<IActorEvents>();
}

}  // namespace fernwick

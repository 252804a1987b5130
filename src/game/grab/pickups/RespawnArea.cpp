/*
 * Offers its box to the container only when it is marked as global, and looks the global one up
 * again from there.
 */
#include "game/grab/pickups/RespawnArea.h"

namespace fernwick {

void RespawnArea::Describe(Schema<RespawnArea>& schema) {
    schema.Required("box", &RespawnArea::_box).Field("initAsGlobalArea", &RespawnArea::_initAsGlobalArea);
}

Ref<RespawnArea> RespawnArea::Instance(Container& services) {
    const std::vector<Ref<RespawnArea>> areas = services.ResolveAll<RespawnArea>();
    // With several bound, the last in the container's list wins.
    return areas.empty() ? nullptr : areas.back();
}

void RespawnArea::InstallBindings(Container& services) {
    if (_initAsGlobalArea) services.Bind(this);
}

}  // namespace fernwick

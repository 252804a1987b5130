/*
 * Starts the publisher's kit when the component wakes, and takes no settings.
 */
#include "game/publisher/OrswayStartHook.h"

#include "game/publisher/OrswayConfig.h"

namespace fernwick {

void OrswayStartHook::Describe(Schema<OrswayStartHook>& schema) { schema.NoSettings(); }

void OrswayStartHook::Awake() { OrswayConfig::Init(); }

}  // namespace fernwick

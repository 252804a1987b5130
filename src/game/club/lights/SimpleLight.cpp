/*
 * Registers the lamp's required object and exposes switching it on and off as named methods.
 */
#include "game/club/lights/SimpleLight.h"

namespace fernwick {

void SimpleLight::Describe(Schema<SimpleLight>& schema) {
    schema.Required("activeObject", &SimpleLight::_activeObject)
        .Method("Activate", &SimpleLight::Activate)
        .Method("Deactivate", &SimpleLight::Deactivate);
}

}  // namespace fernwick

/*
 * Switches a configured list of an actor's modules on or off together, passing one state to each
 * module still present.
 */
#include "game/actors/zones/ActivationZoneModule.h"

namespace fernwick {

void ActivationZoneModule::Describe(Schema<ActivationZoneModule>& schema) {
    schema.Required("modulesToActivate", &ActivationZoneModule::_modulesToActivate);
}

void ActivationZoneModule::SetModulesEnabled(bool isEnabled) {
    for (const Ref<ActorModule>& module : _modulesToActivate) {
        if (module) module->SetEnabled(isEnabled);
    }
}

}  // namespace fernwick

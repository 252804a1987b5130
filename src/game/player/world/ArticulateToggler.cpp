/*
 * Passes the activator's state changes on from Start onwards: true raises OnActive, false raises
 * OnDisabled. The activator is a required reference because Start uses it without a test.
 */
#include "game/player/world/ArticulateToggler.h"

#include "game/grab/activators/ArticulateActivator.h"

namespace fernwick {

void ArticulateToggler::Describe(Schema<ArticulateToggler>& schema) {
    schema.Required("articulateActivator", &ArticulateToggler::_articulateActivator)
        .Field("onActive", &ArticulateToggler::OnActive)
        .Field("onDisabled", &ArticulateToggler::OnDisabled);
}

void ArticulateToggler::Start() {
    _articulateActivator->OnChangeState.Add(this, [this](bool active) { active ? OnActive() : OnDisabled(); });
}

}  // namespace fernwick

/*
 * Activation, deactivation and the start all end in `Show`, which switches the renderers' whole
 * owner objects and so their other components too.
 */
#include "game/spatial/activity/ObjectActivityLODs.h"

namespace fernwick {

void ObjectActivityLODs::Describe(Schema<ObjectActivityLODs>& schema) {
    schema.Field("renderersOnActive", &ObjectActivityLODs::_renderersOnActive)
        .Field("renderersOnInactive", &ObjectActivityLODs::_renderersOnInactive);
}

void ObjectActivityLODs::Show(bool awake) {
    for (const Ref<Renderer>& renderer : _renderersOnActive) renderer->Owner().SetActive(awake);
    // Runs second, so an object with renderers in both lists ends up with `!awake`.
    for (const Ref<Renderer>& renderer : _renderersOnInactive) renderer->Owner().SetActive(!awake);
}

}  // namespace fernwick

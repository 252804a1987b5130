/*
 * Wraps a scene object and lists its components on request; a null object leaves the list
 * unchanged.
 */
#include "game/actors/references/ActorCreatorObject.h"

namespace fernwick {

ActorCreatorObject::ActorCreatorObject(SceneObject* transform) : object(transform) {}

void ActorCreatorObject::FindComponents() {
    if (!isNull()) components = object->GetComponents<Component>();
}

}  // namespace fernwick

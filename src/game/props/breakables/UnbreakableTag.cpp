/*
 * Climbs from the collider's object through its parents, and stops at the first enabled tag.
 */
#include "game/props/breakables/UnbreakableTag.h"

#include "engine/physics/Collider.h"

namespace fernwick {

bool UnbreakableTag::Covers(const Collider& collider) {
    for (const SceneObject* object = &collider.Owner(); object; object = object->Parent()) {
        const Ref<UnbreakableTag> tag = object->GetComponent<UnbreakableTag>();
        // A disabled tag does not end the climb: an enabled one higher up still covers the
        // collider.
        if (tag && tag->IsEnabled()) return true;
    }
    return false;
}

}  // namespace fernwick

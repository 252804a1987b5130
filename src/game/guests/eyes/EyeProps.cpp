/*
 * Borrows pooled props for a guest's eyes and hands them back by deactivating them; the caller
 * keeps the returned reference and passes the same point to both calls.
 */
#include "game/guests/eyes/EyeProps.h"

#include "game/core/follow/FollowScript.h"
#include "game/grab/pool/PickupPooling.h"
#include "game/grab/pool/PickupPoolingItem.h"

namespace fernwick {

void EyeProps::SetFollowersActive(const Ref<FollowScript>& left, const Ref<FollowScript>& right, bool active) {
    for (const Ref<FollowScript>& follower : {left, right}) {
        if (follower) follower->SetEnabled(active);
    }
}

Ref<SceneObject> EyeProps::PutOn(PickupPooling* pool, PickupTypes type, const Ref<SceneObject>& point) {
    if (!pool || !point) return nullptr;
    const Ref<PickupPoolingItem> item = pool->TryGet(type, true);
    if (!item) return nullptr;
    SceneObject& eye = item->Owner();
    // The pose is set before the parent, because Keep::WorldPose preserves whatever world pose the
    // prop has at that moment.
    eye.SetWorldPose(point->WorldPose());
    eye.SetParent(point.Get(), Keep::WorldPose);
    return eye;
}

void EyeProps::TakeOff(Ref<SceneObject>& eye, const Ref<SceneObject>& point) {
    if (eye && eye->Parent() == point.Get()) eye->SetActive(false);
    eye = nullptr;
}

}  // namespace fernwick

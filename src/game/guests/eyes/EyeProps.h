#pragma once

#include "game/core/Game.h"
#include "game/core/enums/TypeKeys.h"

namespace fernwick {

class FollowScript;
class PickupPooling;

/// The props that a guest's state wears over its eyes while it lasts, spirals or streaming tears: taken from the pickup
/// pool onto two points that follow the eyes, and given back as it ends. A missing point, or a pool with none left
/// when many are caught at once, leaves that eye bare.
class EyeProps {
public:
    /// The points follow the eyes only while something is worn on them.
    static void SetFollowersActive(const Ref<FollowScript>& left, const Ref<FollowScript>& right, bool active);
    /// One on the point, or none.
    static Ref<SceneObject> PutOn(PickupPooling* pool, PickupTypes type, const Ref<SceneObject>& point);
    /// Back to the pool, unless something has taken it off its point meanwhile; forgotten either way.
    static void TakeOff(Ref<SceneObject>& eye, const Ref<SceneObject>& point);
};

}  // namespace fernwick

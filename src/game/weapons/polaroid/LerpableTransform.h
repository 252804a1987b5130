#pragma once

#include "engine/scene/routines/Routine.h"
#include "game/core/Game.h"

namespace fernwick {

/// A pose between two others: the moved transform goes from the first reference's local pose at 0 to the second's at
/// 1, in a straight line and the shortest turn.
struct LerpableTransform {
    static void Describe(Schema<LerpableTransform>& schema);

    /// Puts the transform at the blend.
    void UpdateLerp(float value);
    /// From the present blend to `to` over `duration` seconds, run by the host; its handle stops it.
    RoutineHandle UpdateLerp(float to, float duration, RoutineHost& host);

    Ref<SceneObject> _transform;
    Ref<SceneObject> _from;
    Ref<SceneObject> _to;
    float _value = 0;
};

}  // namespace fernwick

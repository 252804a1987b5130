#pragma once

#include "engine/scene/routines/Routine.h"
#include "game/core/Game.h"
#include "game/grab/hand/HandType.h"

namespace fernwick {

class GripBase;
class HandsGrabber;
class Pickup;

/// Grows a pickup to its size in the hand as the hand takes it, about the grip that holds it, once each time it is
/// enabled.
class PickupScaler final : public Component {
public:
    static void Describe(Schema<PickupScaler>& schema);

    /// Back to its first size, and on to the held one at once if asked.
    void Scaling();
    /// To the uniform scale over the pickup's attach time.
    void SmoothScale(float scale);

private:
    void Inject(Container& services) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnEndGrab(GripBase& grip, HandType hand);
    Routine Scale(float to);

    Ref<fernwick::Pickup> _pickup;
    Ref<SceneObject> _scalingRoot;
    float _initialScale = 1;
    float _grabScale = 1;
    bool _scalingRegrab = false;  ///< The hand takes it again at each step, so that it holds the grown item.
    bool _scaleOnGrab = true;
    bool _scaleOnStart = false;

    Ref<HandsGrabber> handsGrabber;
    Ref<SceneObject> _lastScalingPivot;
    RoutineHandle _scaling;
    bool _listening = false;
};

}  // namespace fernwick

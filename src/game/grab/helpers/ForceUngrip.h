#pragma once

#include "engine/physics/Joint.h"
#include "game/grab/hand/HandsGrabber.h"

namespace fernwick {

/// Makes the hand let go when a joint of the item is pulled too hard.
class ForceUngrip final : public Component {
public:
    static void Describe(Schema<ForceUngrip>& schema);

private:
    void Inject(Container& services) override { services.Fill(_handsGrabber); }
    void Awake() override;
    void Update() override;

    Ref<GripBase> _grip;  ///< Both are those of its own object, unless given.
    Ref<Joint> _joint;
    float _ungrabForce = 50;  ///< Newtons.

    Ref<HandsGrabber> _handsGrabber;
};

}  // namespace fernwick

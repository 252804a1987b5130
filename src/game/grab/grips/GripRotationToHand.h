#pragma once

#include "game/grab/hand/HandsGrabber.h"

namespace fernwick {

/// Turns the grip on its object about its up axis as a grab begins, so that its point faces the hand.
class GripRotationToHand final : public Component {
public:
    static void Describe(Schema<GripRotationToHand>& schema);

    void RotateOnce();

private:
    void Inject(Container& services) override { services.Fill(_handsGrabber); }
    void Awake() override { _gripBase = GetComponent<GripBase>(); }
    void OnEnable() override {
        ListenWhileEnabled(_gripBase, &GripBase::OnBeginGrabbed, &GripRotationToHand::RotateOnce);
    }

    Ref<SceneObject> _rightGripPoint;

    Ref<HandsGrabber> _handsGrabber;
    Ref<GripBase> _gripBase;
};

}  // namespace fernwick

#pragma once

#include "game/player/items/IItem.h"

namespace fernwick {

class HandsGrabber;
class Pickup;

/// Flies a pickup into the hand, which first drops what it held.
class HandGrabInteraction final : public Component, public IGrabbable {
public:
    static void Describe(Schema<HandGrabInteraction>& schema);

    Asset<AnimationClip> GrabAnimationClip() const override { return _grabAnimationClip; }
    void Interact() override;

private:
    void Inject(Container& services) override;

    Ref<Pickup> _pickup;
    Asset<AnimationClip> _grabAnimationClip;

    Ref<HandsGrabber> _handsGrabber;
};

}  // namespace fernwick

/*
 * Declares a component that is asked, for the left or the right hand, whether some part of the
 * shark is held in it.
 */
#pragma once

#include "game/core/Game.h"
#include "game/grab/hand/HandType.h"

namespace fernwick {

class HandsGrabber;
class Shark;

/// Tells whether a hand holds the shark.
class SharkGrabForceBreaker final : public Component {
public:
    static void Describe(Schema<SharkGrabForceBreaker>& schema);

    bool IsSharkGrabbedByHand(HandType hand) const;

private:
    void Inject(Container& services) override;

    Ref<Shark> _shark;
    float _forceThreshold = 500;
    Ref<HandsGrabber> _handsGrabber;
};

}  // namespace fernwick

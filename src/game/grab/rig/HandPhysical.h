#pragma once

#include "game/grab/hand/HandType.h"
#include "game/grab/pickups/HitImpactBase.h"

namespace fernwick {

/// A simulated hand, which recoils from hard knocks.
class HandPhysical final : public HitImpactBase {
public:
    static void Describe(Schema<HandPhysical>& schema);

private:
    void OnCollisionEnter(const Collision& collision) override;

    HandType _handType = HandType::None;  ///< Without one it reports hits and does not recoil.
};

}  // namespace fernwick

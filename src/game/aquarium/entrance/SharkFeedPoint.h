#pragma once

#include "game/core/Game.h"

namespace fernwick {

class AquariumEnter;
class DynamicActivationZoneLogic;

/// The spot before the tank's hatch where a guest stands to feed the shark. Feeding wakes the hatch, so that its
/// flaps swing and bubble as the meat goes through; afterwards a short wake at the hatch lets it settle again.
class SharkFeedPoint final : public Component {
public:
    static void Describe(Schema<SharkFeedPoint>& schema);

    Ref<fernwick::AquariumEnter> AquariumEnter() const { return _aquariumEnter; }
    void ActivateAquariumEnter();
    void DeactivateAquariumEnter();

private:
    void Inject(Container& services) override;

    Ref<fernwick::AquariumEnter> _aquariumEnter;
    Ref<DynamicActivationZoneLogic> _dynamicActivationZoneLogic;
};

}  // namespace fernwick

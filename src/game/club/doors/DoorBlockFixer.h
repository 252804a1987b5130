#pragma once

#include "engine/scene/Layers.h"
#include "game/club/doors/DoorListener.h"
#include "game/spatial/activity/DynamicActivationZoneLogic.h"

namespace fernwick {

/// Tosses items out of the way of a door that closes.
class DoorBlockFixer final : public DoorListener {
public:
    static void Describe(Schema<DoorBlockFixer>& schema);

private:
    void Inject(Container& services) override { services.Fill(_dynamicActivationZoneLogic); }
    void OnChangeState(bool opened) override;
    Routine FixRoutine();
    void PushItemsAway();

    LayerMask _itemLayerMask;
    float _fixRadius = 2;  ///< Metres.
    float _force = 2;      ///< Metres a second, outwards and as much again upwards.

    Ref<DynamicActivationZoneLogic> _dynamicActivationZoneLogic;
};

}  // namespace fernwick

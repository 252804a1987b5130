#pragma once

#include "game/core/Game.h"
#include "game/core/enums/TypeKeys.h"

namespace fernwick {

/// The tools that a target hands out, one of them at random, and those that it also takes when one is held.
class PickupTypesSelection final : public Component {
public:
    static void Describe(Schema<PickupTypesSelection>& schema);

    std::span<const PickupTypes> Pickups() const { return _pickups; }
    std::span<const PickupTypes> Accepts() const { return _accepts; }
    void SetPickups(std::vector<PickupTypes> pickups) { _pickups = std::move(pickups); }
    void SetAccepts(std::vector<PickupTypes> accepts) { _accepts = std::move(accepts); }
    /// One that it hands out or accepts.
    bool Takes(PickupTypes tool) const;

private:
    std::vector<PickupTypes> _pickups;
    std::vector<PickupTypes> _accepts;
};

}  // namespace fernwick

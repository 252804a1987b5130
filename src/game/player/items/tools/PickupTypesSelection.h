#pragma once

#include "game/core/Game.h"
#include "game/core/enums/TypeKeys.h"

namespace fernwick {

/// The tools that a target accepts.
class PickupTypesSelection final : public Component {
public:
    static void Describe(Schema<PickupTypesSelection>& schema);

    std::span<const PickupTypes> Pickups() const { return _pickups; }
    void SetPickups(std::vector<PickupTypes> pickups) { _pickups = std::move(pickups); }

private:
    std::vector<PickupTypes> _pickups;
};

}  // namespace fernwick

#pragma once

#include <unordered_map>
#include <vector>

#include "game/core/Game.h"

namespace fernwick {

class Pickup;

/// Pickups in a dense list, added and removed in constant time. A removal moves the last one into the gap. The entries
/// of those taken out are kept for the next that come in, since pickups come and go as the guests near them.
class PickupSet {
public:
    /// Both ignore a missing pickup, and one that is in, or out, already.
    void Register(const Ref<Pickup>& pickup);
    void Unregister(const Ref<Pickup>& pickup);

    const std::vector<Ref<Pickup>>& Pickups() const { return _pickups; }

private:
    std::vector<Ref<Pickup>> _pickups;
    std::unordered_map<Ref<Pickup>, size_t> _indexOf;
    std::vector<std::unordered_map<Ref<Pickup>, size_t>::node_type> _spareEntries;
};

}  // namespace fernwick

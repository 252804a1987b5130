/*
 * Keeps a list and a map of each pickup's place in it; the two must change together.
 */
#include "game/grab/pickups/PickupSet.h"

#include "game/grab/pickups/Pickup.h"

namespace fernwick {

void PickupSet::Register(const Ref<Pickup>& pickup) {
    if (!pickup || _indexOf.contains(pickup)) return;
    if (_spareEntries.empty()) {
        _indexOf.emplace(pickup, _pickups.size());
    } else {
        // Reusing a removed map entry spares an allocation.
        auto entry = std::move(_spareEntries.back());
        _spareEntries.pop_back();
        entry.key() = pickup;
        entry.mapped() = _pickups.size();
        _indexOf.insert(std::move(entry));
    }
    _pickups.push_back(pickup);
}

void PickupSet::Unregister(const Ref<Pickup>& pickup) {
    const auto found = _indexOf.find(pickup);
    if (found == _indexOf.end()) return;
    const size_t index = found->second;
    // From [A, B, C], removing A gives [C, B] and C the index 0. Removing the last one only
    // rewrites its own index.
    _pickups[index] = _pickups.back();
    _indexOf[_pickups[index]] = index;
    _pickups.pop_back();
    _spareEntries.push_back(_indexOf.extract(found));
}

}  // namespace fernwick

#include "game/grab/pickups/PickupSet.h"

#include "game/grab/pickups/Pickup.h"

namespace fernwick {

void PickupSet::Register(const Ref<Pickup>& pickup) {
    if (pickup && _indexOf.try_emplace(pickup, _pickups.size()).second) _pickups.push_back(pickup);
}

void PickupSet::Unregister(const Ref<Pickup>& pickup) {
    const auto found = _indexOf.find(pickup);
    if (found == _indexOf.end()) return;
    const size_t index = found->second;
    _pickups[index] = _pickups.back();
    _indexOf[_pickups[index]] = index;
    _pickups.pop_back();
    _indexOf.erase(found);
}

}  // namespace fernwick

/*
 * Goes round its list of pickups, switching on the one whose turn it is. They may all be switched
 * off at the start.
 */
#include "game/grab/pool/PickupsPool.h"

namespace fernwick {

void PickupsPool::Describe(Schema<PickupsPool>& schema) {
    schema.Field("poolType", &PickupsPool::_poolType)
        .Field("disableOnStart", &PickupsPool::_disableOnStart)
        .Field("pickups", &PickupsPool::_pickups);
}

void PickupsPool::Start() {
    if (!_disableOnStart) return;
    for (const Ref<Pickup>& pickup : _pickups) pickup->Owner().SetActive(false);
}

Pickup& PickupsPool::GetPickup() {
    if (_pickups.empty()) throw std::logic_error("The pickup pool " + Owner().Path() + " is empty");
    // Of three, it hands out 0, 1, 2 and then 0 again.
    Pickup& pickup = *_pickups[std::exchange(_next, (_next + 1) % _pickups.size())];
    pickup.Owner().SetActive(true);
    return pickup;
}

}  // namespace fernwick

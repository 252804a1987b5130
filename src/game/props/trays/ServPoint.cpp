/*
 * Finds the servables whose colliders overlap a sphere around the point and lists each of them
 * once.
 */
#include "game/props/trays/ServPoint.h"

#include "engine/physics/Physics.h"
#include "game/props/trays/IServable.h"

namespace fernwick {

void ServPoint::Describe(Schema<ServPoint>& schema) {
    schema.Field("detectServableRadius", &ServPoint::_detectServableRadius)
        .Field("detectMask", &ServPoint::_detectMask);
}

void ServPoint::CheckForNearServables(std::vector<Ref<IServable>>& servables) const {
    servables.clear();
    std::array<Ref<Collider>, MaxColliders> found;
    // The limit counts colliders, not items: an item with four colliders in reach takes four of
    // the six slots and leaves two for its neighbours.
    const int count = Physics::OverlapSphere(Owner().Position(), _detectServableRadius, found, {_detectMask});
    for (int i = 0; i < count; ++i) {
        if (!found[i]) continue;
        const Ref<IServable> servable = found[i]->GetComponentInParent<IServable>();
        if (servable && std::ranges::find(servables, servable) == servables.end()) servables.push_back(servable);
    }
}

}  // namespace fernwick

/*
 * Passes fire that reaches one strip on to the component that burns the whole poster.
 */
#include "game/messes/posters/PosterPart.h"

#include "game/props/fire/DissolvePickupFireAffectable.h"

namespace fernwick {

void PosterPart::Describe(Schema<PosterPart>& schema) {
    schema.Field("dissolvePickupFireAffectable", &PosterPart::_dissolvePickupFireAffectable);
}

void PosterPart::Awake() {
    // Kept from the start, because a strip in the hand is no longer below its poster and a later
    // search upwards would miss it.
    if (!_dissolvePickupFireAffectable)
        _dissolvePickupFireAffectable = GetComponentInParent<DissolvePickupFireAffectable>();
    if (!_dissolvePickupFireAffectable)
        throw std::invalid_argument(Owner().Path() + " is a piece of a poster that has nothing to burn it");
}

void PosterPart::FireAffect(float fireStrength) { _dissolvePickupFireAffectable->FireAffect(fireStrength); }

}  // namespace fernwick

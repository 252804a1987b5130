/*
 * Turns on the colliders that match the door's new state and turns off the other set, whenever
 * that state changes.
 */
#include "game/club/doors/Curtain.h"

namespace fernwick {

void Curtain::Describe(Schema<Curtain>& schema) {
    schema.Required("closedCollidersObject", &Curtain::_closedCollidersObject)
        .Required("openedCollidersObject", &Curtain::_openedCollidersObject);
}

void Curtain::OnChangeState(bool opened) {
    _openedCollidersObject->SetActive(opened);
    _closedCollidersObject->SetActive(!opened);
}

}  // namespace fernwick

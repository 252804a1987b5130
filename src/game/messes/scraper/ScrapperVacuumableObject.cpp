/*
 * Keeps a piece tied to its ScrapperCleanable: Awake finds it, OnEnable listens to it, and its
 * disconnect makes the piece vacuumable.
 */
#include "game/messes/scraper/ScrapperVacuumableObject.h"

#include "game/messes/scraper/ScrapperCleanable.h"

namespace fernwick {

using Self = ScrapperVacuumableObject;

void ScrapperVacuumableObject::Describe(Schema<ScrapperVacuumableObject>& schema) {
    schema.Extends<VacuumableObject>();
}

void ScrapperVacuumableObject::Awake() {
    VacuumableObject::Awake();
    _scrapperCleanable = GetComponent<ScrapperCleanable>();
    // OnEnable listens to this component, so a missing one stops here, with the object's path in
    // the message.
    if (!_scrapperCleanable) throw std::invalid_argument(Owner().Path() + " is a patch's vacuumable without its piece");
}

void ScrapperVacuumableObject::OnEnable() {
    ListenWhileEnabled(_scrapperCleanable, &ScrapperCleanable::OnDisconnect, &Self::OnCleaned);
}

}  // namespace fernwick

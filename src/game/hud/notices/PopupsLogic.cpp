/*
 * Collects the notices below its object at wake-up, inactive ones included, for lookup by class.
 */
#include "game/hud/notices/PopupsLogic.h"

namespace fernwick {

void PopupsLogic::Describe(Schema<PopupsLogic>& schema) { schema.NoSettings(); }

void PopupsLogic::Awake() { _popups = GetComponentsInChildren<PopupBase>(Inactive::Include); }

}  // namespace fernwick

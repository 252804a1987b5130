/*
 * Extends the schema of `PopupBase` and adds no fields of its own.
 */
#include "game/hud/notices/NotEnoughMoneyPopup.h"

namespace fernwick {

void NotEnoughMoneyPopup::Describe(Schema<NotEnoughMoneyPopup>& schema) { schema.Extends<PopupBase>(); }

}  // namespace fernwick

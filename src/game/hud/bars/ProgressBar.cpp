/*
 * Makes the fill image a required setting, as `SetProgress` uses it unchecked.
 */
#include "game/hud/bars/ProgressBar.h"

namespace fernwick {

void ProgressBar::Describe(Schema<ProgressBar>& schema) { schema.Required("fillImage", &ProgressBar::_fillImage); }

}  // namespace fernwick

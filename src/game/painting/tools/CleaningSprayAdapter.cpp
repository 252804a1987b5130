/*
 * Forwards a press and a release of the use button to the spray bottle.
 */
#include "game/painting/tools/CleaningSprayAdapter.h"

#include "game/painting/agent/CleaningSpray.h"

namespace fernwick {

// Content names the looping clip usingClip, though it fills the base's _useClip.
void CleaningSprayAdapter::Describe(Schema<CleaningSprayAdapter>& schema) {
    schema.Extends<ToolUseAdapter>()
        .Required("cleaningSpray", &CleaningSprayAdapter::_cleaningSpray)
        .Field("usingClip", &CleaningSprayAdapter::_useClip);
}

void CleaningSprayAdapter::SwitchOn() { _cleaningSpray->Press(); }

void CleaningSprayAdapter::SwitchOff() { _cleaningSpray->UnPress(); }

}  // namespace fernwick

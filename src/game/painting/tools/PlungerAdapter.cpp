/*
 * Drives the plunger down on a press and up on a release, each time after the base class has dealt
 * with the feedback.
 */
#include "game/painting/tools/PlungerAdapter.h"

#include "game/painting/plunger/PlungerRigidbody.h"

namespace fernwick {

void PlungerAdapter::Describe(Schema<PlungerAdapter>& schema) {
    schema.Extends<ToolUseAdapter>()
        .Required("plunger", &PlungerAdapter::_plunger)
        .Field("usingClip", &PlungerAdapter::_useClip);
}

void PlungerAdapter::SwitchOn() { _plunger->DrivePressDown(); }

void PlungerAdapter::SwitchOff() { _plunger->DrivePressUp(); }

}  // namespace fernwick

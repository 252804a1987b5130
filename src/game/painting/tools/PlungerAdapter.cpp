#include "game/painting/tools/PlungerAdapter.h"

#include "game/painting/plunger/PlungerRigidbody.h"

namespace fernwick {

void PlungerAdapter::Describe(Schema<PlungerAdapter>& schema) {
    schema.Extends<ToolUseAdapter>()
        .Required("plunger", &PlungerAdapter::_plunger)
        .Field("usingClip", &PlungerAdapter::_useClip);
}

void PlungerAdapter::BeginUse() {
    PlayPressFeedback();
    _plunger->DrivePressDown();
    PlayUsingPose();
}

void PlungerAdapter::StopUse() {
    StopPressFeedback();
    _plunger->DrivePressUp();
    StopUsingPose();
}

}  // namespace fernwick

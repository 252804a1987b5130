/*
 * Tells the foam gun when the use button goes down and up, between the feedback and animation
 * calls of the base class.
 */
#include "game/painting/tools/FoamGunAdapter.h"

#include "game/painting/foam/FoamGun.h"

namespace fernwick {

void FoamGunAdapter::Describe(Schema<FoamGunAdapter>& schema) {
    schema.Extends<ToolUseAdapter>()
        .Required("foamGun", &FoamGunAdapter::_foamGun)
        .Field("usingClip", &FoamGunAdapter::_useClip);
}

void FoamGunAdapter::SwitchOn() { _foamGun->OnPressed(); }

void FoamGunAdapter::SwitchOff() { _foamGun->OnUnpressed(); }

}  // namespace fernwick

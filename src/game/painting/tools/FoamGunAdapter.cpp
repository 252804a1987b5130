#include "game/painting/tools/FoamGunAdapter.h"

#include "game/painting/foam/FoamGun.h"

namespace fernwick {

void FoamGunAdapter::Describe(Schema<FoamGunAdapter>& schema) {
    schema.Extends<ToolUseAdapter>()
        .Required("foamGun", &FoamGunAdapter::_foamGun)
        .Field("usingClip", &FoamGunAdapter::_useClip);
}

void FoamGunAdapter::BeginUse() {
    _foamGun->OnPressed();
    PlayPressFeedback();
    PlayUsingPose();
}

void FoamGunAdapter::StopUse() {
    _foamGun->OnUnpressed();
    StopPressFeedback();
    StopUsingPose();
}

}  // namespace fernwick

#include "game/painting/tools/SpongeAdapter.h"

#include "game/painting/tools/CameraRayPaintLogic.h"
#include "game/painting/tools/IToolUseEffects.h"

namespace fernwick {

void SpongeAdapter::Describe(Schema<SpongeAdapter>& schema) {
    schema.Extends<ToolUseAdapter>()
        .Required("spongePaintLogic", &SpongeAdapter::_spongePaintLogic)
        .Field("dirtFxCreator", &SpongeAdapter::_dirtFxCreator)
        .Field("useClip", &SpongeAdapter::_useClip);
}

void SpongeAdapter::BeginUse() {
    _spongePaintLogic->Clean();
    if (_dirtFxCreator) _dirtFxCreator->StartUse();
    PlayPressFeedback();
    PlayUsingPose();
}

void SpongeAdapter::StopUse() {
    _spongePaintLogic->StopCleaning();
    if (_dirtFxCreator) _dirtFxCreator->StopUse();
    StopPressFeedback();
    StopUsingPose();
}

}  // namespace fernwick

/*
 * Switches the sponge's ray painting on and off with the use button, followed by its effects.
 */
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

void SpongeAdapter::SwitchOn() {
    _spongePaintLogic->Clean();
    // The painting does not depend on the effects, which are optional, so a sponge without them
    // still wipes.
    if (_dirtFxCreator) _dirtFxCreator->StartUse();
}

void SpongeAdapter::SwitchOff() {
    _spongePaintLogic->StopCleaning();
    if (_dirtFxCreator) _dirtFxCreator->StopUse();
}

}  // namespace fernwick

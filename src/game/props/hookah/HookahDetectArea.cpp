/*
 * Declares the smoke settings of a mouth area: the single effect is required, the double ones
 * optional.
 */
#include "game/props/hookah/HookahDetectArea.h"

#include "engine/particles/ParticleSystem.h"

namespace fernwick {

void HookahDetectArea::Describe(Schema<HookahDetectArea>& schema) {
    schema.Required("smokeFx", &HookahDetectArea::_smokeFx).Field("doubleSmokeFx", &HookahDetectArea::_doubleSmokeFx);
}

}  // namespace fernwick

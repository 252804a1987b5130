/*
 * Fills three colours of a skin from a preset in separate draws, leaving HairFresnelColor as it
 * was.
 */
#include "game/actors/skins/ActorSkinRuntime.h"

namespace fernwick {

void ActorSkinRuntime::RandomizeColors(const ActorColorPreset* preset) {
    if (!preset) return;
    SkinColor = preset->GetRandomSkinColor();
    HairColor = preset->GetRandomHairColor();
    EyeColor = preset->GetRandomEyeColor();
}

}  // namespace fernwick

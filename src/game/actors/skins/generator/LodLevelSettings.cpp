/*
 * Supplies the simplifier's targets for each detail level and adjusts a level's ratio by the
 * weight of a mesh part. The ratio and error come from a small table by level, and the remaining
 * settings keep the defaults of their members.
 */
#include "game/actors/skins/generator/LodLevelSettings.h"

namespace fernwick {

void MeshTypeSimplificationWeights::Describe(Schema<MeshTypeSimplificationWeights>& schema) {
    using W = MeshTypeSimplificationWeights;
    schema.Field("body", &W::body).Field("head", &W::head).Field("eyes", &W::eyes).Field("mouth", &W::mouth);
    schema.Field("teeth", &W::teeth).Field("hair", &W::hair).Field("beard", &W::beard);
    schema.Field("bodyUseSloppy", &W::bodyUseSloppy).Field("headUseSloppy", &W::headUseSloppy);
    schema.Field("eyesUseSloppy", &W::eyesUseSloppy).Field("mouthUseSloppy", &W::mouthUseSloppy);
    schema.Field("teethUseSloppy", &W::teethUseSloppy).Field("hairUseSloppy", &W::hairUseSloppy);
    schema.Field("beardUseSloppy", &W::beardUseSloppy);
}

// The two branches meet at weight 1, so the result has no jump there. For a ratio of 0.5, weight
// 0.5 gives 0.25, weight 1 gives 0.5, weight 1.5 gives 0.75 and weight 2 gives 1. A weight of 3 is
// clamped to 2 and also gives 1.
float MeshTypeSimplificationWeights::ApplyWeight(float targetRatio, float weight) {
    weight = Clamp(weight, 0.0f, 2.0f);
    if (weight <= 1) return targetRatio * weight;
    return targetRatio + (1 - targetRatio) * (weight - 1);
}

void LodSimplificationOptions::Describe(Schema<LodSimplificationOptions>& schema) {
    using O = LodSimplificationOptions;
    schema.Field("lockBorder", &O::lockBorder).Field("sparse", &O::sparse).Field("errorAbsolute", &O::errorAbsolute);
    schema.Field("useSimplifyWithUpdate", &O::useSimplifyWithUpdate)
        .Field("recalculateNormals", &O::recalculateNormals);
}

void LodLevelSettings::Describe(Schema<LodLevelSettings>& schema) {
    using L = LodLevelSettings;
    schema.Field("enabled", &L::enabled).Field("targetRatio", &L::targetRatio).Field("targetError", &L::targetError);
    schema.Field("normalWeight", &L::normalWeight).Field("uvWeight", &L::uvWeight);
    schema.Field("tangentWeight", &L::tangentWeight).Field("colorWeight", &L::colorWeight);
    schema.Field("meshTypeWeights", &L::meshTypeWeights);
}

LodLevelSettings LodLevelSettings::ForLevel(int level) {
    LodLevelSettings settings;
    // The second entries here and in the errors repeat the member defaults, so a change to one
    // needs the same change in the other.
    constexpr float ratios[] = {1, 0.5f, 0.25f, 0.12f};
    constexpr float errors[] = {0, 0.01f, 0.05f, 0.1f};
    // Keeps the index inside both tables: -1 reads level 0, and 7 reads level 3.
    const int i = Clamp(level, 0, 3);
    settings.targetRatio = ratios[i];
    settings.targetError = errors[i];
    return settings;
}

}  // namespace fernwick

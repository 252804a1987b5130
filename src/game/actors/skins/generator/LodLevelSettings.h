#pragma once

#include <optional>

#include "game/core/Game.h"

namespace fernwick {

enum class LodSourceMode { UseFromSources = 0, Generate = 1 };

/// How much of its level's triangles each part keeps, and which parts may be torn rather than simplified with care.
struct MeshTypeSimplificationWeights {
    static void Describe(Schema<MeshTypeSimplificationWeights>& schema);

    /// Up to 1 the weight scales the ratio; from 1 to 2 it moves the ratio towards keeping everything.
    static float ApplyWeight(float targetRatio, float weight);

    float body = 1, head = 1, eyes = 1, mouth = 1, teeth = 1, hair = 1, beard = 1;
    bool bodyUseSloppy = false, headUseSloppy = false, eyesUseSloppy = false, mouthUseSloppy = false,
         teethUseSloppy = false, hairUseSloppy = false, beardUseSloppy = false;
};

/// The mesh simplifier's options, as the generator hands them on.
struct LodSimplificationOptions {
    static void Describe(Schema<LodSimplificationOptions>& schema);

    bool lockBorder = false;
    bool sparse = false;
    bool errorAbsolute = false;
    bool useSimplifyWithUpdate = false;
    bool recalculateNormals = false;
};

/// The simplifier's targets for one detail level. A new record has those of level 1.
struct LodLevelSettings {
    static void Describe(Schema<LodLevelSettings>& schema);
    static LodLevelSettings ForLevel(int level);

    bool enabled = true;
    float targetRatio = 0.5f;   ///< Share of the triangles to keep.
    float targetError = 0.01f;  ///< Of the mesh's size.
    float normalWeight = 1;
    float uvWeight = 1;
    float tangentWeight = 0.5f;
    float colorWeight = 0.5f;
    std::optional<MeshTypeSimplificationWeights> meshTypeWeights = MeshTypeSimplificationWeights{};
};

}  // namespace fernwick

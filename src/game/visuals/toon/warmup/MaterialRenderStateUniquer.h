#pragma once

#include <unordered_map>

#include "engine/render/material/Material.h"
#include "game/core/Game.h"

/// Reduces a set of materials to their distinct render states. Null materials are skipped.
namespace fernwick::MaterialRenderStateUniquer {

/// What counts as a difference, besides the fixed-function state.
struct Options {
    static const Options Default;

    bool IncludeShader = false;
    bool IncludeKeywords = true;
    bool IncludeQueue = true;
    bool IncludeAlphaToMask = true;
};

inline constexpr Options Options::Default{};

struct RenderStateKey {
    struct Hash {
        size_t operator()(const RenderStateKey& key) const;
    };

    bool operator==(const RenderStateKey&) const = default;

    int cull, zwrite, ztest, srcBlend, dstBlend, blendOp, colorMask;
    int stencilRef, stencilRead, stencilWrite, stencilComp, stencilPass, stencilFail, stencilZFail;
    int queue, shaderInstanceID, alphaToMask, keywordsHash;
};

using Materials = std::vector<Asset<Material>>;
using Groups = std::unordered_map<RenderStateKey, Materials, RenderStateKey::Hash>;

RenderStateKey BuildKey(const Material& material, const Options& options = Options::Default);
/// The first material of each state, in the order given.
Materials UniqueByRenderState(const Materials& materials, const Options& options = Options::Default);
Groups GroupByRenderState(const Materials& materials, const Options& options = Options::Default);

}  // namespace fernwick::MaterialRenderStateUniquer

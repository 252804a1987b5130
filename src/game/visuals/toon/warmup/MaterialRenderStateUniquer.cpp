/*
 * Packs the render state of a material into a key of eighteen ints, then uses that key to thin out
 * or to gather a list of materials. BuildKey does the reading for both, and Options decides which
 * of the last four fields count. The set and the map rely on RenderStateKey's own equality
 * together with its Hash, so both must cover the same fields.
 */
#include "game/visuals/toon/warmup/MaterialRenderStateUniquer.h"

#include <bit>
#include <unordered_set>

#include "engine/base/Hash.h"
#include "game/visuals/toon/ToonProperty.h"

namespace fernwick::MaterialRenderStateUniquer {

namespace {

// A missing property reads as the fallback, so a material without _ZTest gets the same key field
// as one that sets it to 4.
template <ShaderName Name>
int Read(const Material& material, int fallback) {
    return material.HasProperty(IdOf<Name>()) ? material.GetInt(IdOf<Name>()) : fallback;
}

/// FNV-1a, so the order of the keywords counts.
int HashKeywords(const Material& material) {
    uint32_t hash = 2166136261;
    // Unsigned arithmetic wraps here by design. With no keywords the starting value comes back,
    // which differs from the 0 that BuildKey writes when keywords are left out.
    for (const std::string& keyword : material.Keywords()) hash = (hash ^ Crc32(keyword)) * 16777619;
    return static_cast<int>(hash);
}

}  // namespace

size_t RenderStateKey::Hash::operator()(const RenderStateKey& key) const {
    uint32_t hash = 17;
    // The cast works because the key holds nothing but ints and so has no padding; a field of
    // another size would break that. Starting from 17, a cull of 2 gives 17 * 31 + 2 = 529, and a
    // zwrite of 1 then gives 529 * 31 + 1 = 16400.
    for (const uint32_t field : std::bit_cast<std::array<uint32_t, sizeof key / sizeof(int)>>(key)) {
        hash = hash * 31 + field;
    }
    return hash;
}

RenderStateKey BuildKey(const Material& material, const Options& options) {
    // A part that the options leave out is 0 in the key, so it cannot set two materials apart;
    // keys are comparable only when built with the same options. By default the shader is left
    // out, and materials of different shaders can share a key.
    return {.cull = Read<"_Cull">(material, 2),
            .zwrite = Read<"_ZWrite">(material, 1),
            .ztest = Read<"_ZTest">(material, 4),
            .srcBlend = Read<"_SrcBlend">(material, 1),
            .dstBlend = Read<"_DstBlend">(material, 0),
            .blendOp = Read<"_BlendOp">(material, 0),
            .colorMask = Read<"_ColorMask">(material, 15),
            .stencilRef = Read<"_StencilRef">(material, 0),
            .stencilRead = Read<"_StencilReadMask">(material, 255),
            .stencilWrite = Read<"_StencilWriteMask">(material, 255),
            .stencilComp = Read<"_StencilComp">(material, 8),
            .stencilPass = Read<"_Stencil">(material, 0),
            .stencilFail = Read<"_StencilOpFail">(material, 0),
            .stencilZFail = Read<"_StencilOpZFail">(material, 0),
            .queue = options.IncludeQueue ? material.Queue() : 0,
            .shaderInstanceID = options.IncludeShader ? material.GetShader()->InstanceId() : 0,
            .alphaToMask = options.IncludeAlphaToMask ? Read<"_AlphaToMask">(material, 0) : 0,
            .keywordsHash = options.IncludeKeywords ? HashKeywords(material) : 0};
}

Materials UniqueByRenderState(const Materials& materials, const Options& options) {
    std::unordered_set<RenderStateKey, RenderStateKey::Hash> seen;
    Materials unique;
    for (const Asset<Material>& material : materials) {
        // The null test must come first, as BuildKey takes a reference. The insertion reports true
        // only for a key not seen before, which keeps the first material of each state.
        if (material && seen.insert(BuildKey(*material, options)).second) unique.push_back(material);
    }
    return unique;
}

Groups GroupByRenderState(const Materials& materials, const Options& options) {
    Groups groups;
    for (const Asset<Material>& material : materials) {
        // Indexing makes an empty list for a new key. Materials keep their given order within a
        // group, but the groups themselves come in no set order.
        if (material) groups[BuildKey(*material, options)].push_back(material);
    }
    return groups;
}

}  // namespace fernwick::MaterialRenderStateUniquer

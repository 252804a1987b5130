#pragma once

#include "engine/render/material/Material.h"
#include "engine/render/mesh/VertexLayout.h"
#include "engine/scene/Prefab.h"
#include "game/core/Game.h"

namespace fernwick {

/// A vertex attribute as content writes it.
struct SerializableVertexAttribute {
    static void Describe(Schema<SerializableVertexAttribute>& schema);
    static SerializableVertexAttribute From(const VertexAttributeDescriptor& descriptor);

    VertexAttributeDescriptor ToDescriptor() const { return {attribute, format, dimension, stream}; }
    uint32_t GetHashCode() const;
    bool operator==(const SerializableVertexAttribute&) const = default;

    VertexAttribute attribute = VertexAttribute::Position;
    VertexFormat format = VertexFormat::Float32;
    int dimension = 3;
    int stream = 0;
};

/// Compares whole layouts, either of which may be absent.
struct SerializableVertexAttributeArrayComparer {
    using Layout = std::vector<SerializableVertexAttribute>;

    static bool Equals(const Layout* x, const Layout* y) { return x == y || (x && y && *x == *y); }
    static uint32_t GetHashCode(const Layout* layout);
};

/// The objects that `ShadersWarmupLoader` shows, and the records of the tools that collect them.
struct ShadersLayoutDatabase {
    struct MeshLayoutEntry {
        std::vector<SerializableVertexAttribute> layout;
    };

    struct ShaderVariantCombination {
        Asset<Shader> shader;
        std::vector<std::string> variants;
    };

    /// A material, or a shader with one variant and its render state.
    struct CustomMaterialDescription {
        bool IsMaterialNull() const { return !material; }

        Asset<Material> material;
        Asset<Shader> shader;
        std::string variant;
        CullMode cull = CullMode::Back;
        int renderQueue = RenderQueue::Geometry;
        bool zWrite = true;
        CompareFunction zTest = CompareFunction::LessEqual;
        BlendMode srcBlend = BlendMode::SrcAlpha;
        BlendMode dstBlend = BlendMode::OneMinusSrcAlpha;
        int colorMask = 15;
        int stencilRef = 0;
        int stencilReadMask = 0;
        int stencilWriteMask = 0;
        CompareFunction stencilComp = CompareFunction::Disabled;
        StencilOp stencilPass = StencilOp::Keep;
        StencilOp stencilFail = StencilOp::Keep;
        StencilOp stencilZFail = StencilOp::Keep;
        bool alphaToMask = false;
    };

    static void Describe(Schema<ShadersLayoutDatabase>& schema);

    std::string warmupCachePath;
    bool prewarmVRKeywords = true;
    bool prewarmLODKeywords = true;
    bool prewarmFogLinearKeywords = false;
    std::vector<Asset<Prefab>> warmedTemplates;  ///< Shown for one frame each.
};

}  // namespace fernwick

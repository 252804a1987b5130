#pragma once

#include "engine/render/material/Material.h"
#include "engine/render/mesh/VertexLayout.h"
#include "engine/scene/Prefab.h"

namespace fernwick {

/// A vertex attribute as content writes it.
struct SerializableVertexAttribute {
    static void Describe(engine::Schema<SerializableVertexAttribute>& schema);
    static SerializableVertexAttribute From(const engine::VertexAttributeDescriptor& descriptor);

    engine::VertexAttributeDescriptor ToDescriptor() const { return {attribute, format, dimension, stream}; }
    uint32_t GetHashCode() const;
    bool operator==(const SerializableVertexAttribute&) const = default;

    engine::VertexAttribute attribute = engine::VertexAttribute::Position;
    engine::VertexFormat format = engine::VertexFormat::Float32;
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
        engine::Asset<engine::Shader> shader;
        std::vector<std::string> variants;
    };

    /// A material, or a shader with one variant and its render state.
    struct CustomMaterialDescription {
        bool IsMaterialNull() const { return !material; }

        engine::Asset<engine::Material> material;
        engine::Asset<engine::Shader> shader;
        std::string variant;
        engine::CullMode cull = engine::CullMode::Back;
        int renderQueue = engine::RenderQueue::Geometry;
        bool zWrite = true;
        engine::CompareFunction zTest = engine::CompareFunction::LessEqual;
        engine::BlendMode srcBlend = engine::BlendMode::SrcAlpha;
        engine::BlendMode dstBlend = engine::BlendMode::OneMinusSrcAlpha;
        int colorMask = 15;
        int stencilRef = 0;
        int stencilReadMask = 0;
        int stencilWriteMask = 0;
        engine::CompareFunction stencilComp = engine::CompareFunction::Disabled;
        engine::StencilOp stencilPass = engine::StencilOp::Keep;
        engine::StencilOp stencilFail = engine::StencilOp::Keep;
        engine::StencilOp stencilZFail = engine::StencilOp::Keep;
        bool alphaToMask = false;
    };

    static void Describe(engine::Schema<ShadersLayoutDatabase>& schema);

    std::string warmupCachePath;
    bool prewarmVRKeywords = true;
    bool prewarmLODKeywords = true;
    bool prewarmFogLinearKeywords = false;
    std::vector<engine::Asset<engine::Prefab>> warmedTemplates;  ///< Shown for one frame each.
};

}  // namespace fernwick

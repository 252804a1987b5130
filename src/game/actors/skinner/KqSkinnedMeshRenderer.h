#pragma once

#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "game/core/Game.h"
#include "game/core/collections/StaticList.h"

namespace fernwick {

/// One bone of a renderer that the mesh skinner bends.
class BoneMark final : public IStaticListElement {
public:
    explicit BoneMark(Ref<SceneObject> transform) : Transform(std::move(transform)) {}

    Ref<SceneObject> Transform;
};

/// Hands a skinned mesh to the scene's mesh skinner, which bends it on the graphics card together with every other
/// copy of its mesh. The engine's renderer beside it is left out of the pictures meanwhile, so that it neither bends
/// nor draws it, but it still counts as seen and stays at hand for passes that draw it in another material.
class KqSkinnedMeshRenderer final : public Component, public IStaticListElement {
public:
    static void Describe(Schema<KqSkinnedMeshRenderer>& schema);

    /// Takes the bones, bind poses and mesh of the renderer as they are now.
    void Initialize();

    std::span<const std::unique_ptr<BoneMark>> Bones() const { return _bones; }
    std::span<const Mat4> BindPoses() const { return _bindPoses; }
    const Asset<engine::Mesh>& Mesh() const { return _mesh; }
    /// Those given, or else whatever the renderer wears now.
    std::span<const Asset<Material>> Materials() const;
    const Ref<SkinnedMeshRenderer>& Renderer() const { return _skinnedMeshRenderer; }
    /// Whether the skinner may draw it in one draw with others of the kind, whatever their meshes.
    bool SharesDraws() const { return sharesDraws; }

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

    bool autoInitialize = true;              ///< Takes the renderer over as soon as it wakes.
    std::vector<Asset<Material>> materials;  ///< One a sub-mesh; empty to follow the renderer's own.
    /// Drawn in one draw with the others that share draws and look and are lit alike, while it wears one material
    /// and no blend shape: for the farthest level of a crowd, whose hair is then drawn where it grows, unswayed.
    bool sharesDraws = false;
    Ref<SkinnedMeshRenderer> _skinnedMeshRenderer;

    std::vector<std::unique_ptr<BoneMark>> _bones;
    std::vector<Mat4> _bindPoses;
    Asset<engine::Mesh> _mesh;
    bool _initialized = false;
};

}  // namespace fernwick

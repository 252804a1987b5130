#pragma once

#include "engine/render/texture/DataBuffer.h"
#include "game/actors/skinner/KqSkinnedMeshRenderer.h"
#include "game/actors/skinner/SharedCrowd.h"
#include "game/visuals/xray/XRayRenderObjectsPass.h"

namespace engine {
class CommandBuffer;
struct RenderView;
}  // namespace engine

namespace fernwick {

/// What the bone job needs of one bone.
struct BoneDataPair {
    Mat4 localToWorldMatrix{1};
    Mat4 bindPose{1};
    int rendererIndex = 0;
};

/// A bone's matrix as the shader reads it: its top three rows. The last row of a rest pose taken into the world is
/// always 0, 0, 0, 1, and leaving it out saves every vertex a quarter of its reads.
using SkinningRows = std::array<Vec4, 3>;

/// Bends the scene's crowds on the graphics card. Every registered renderer's bones go into one buffer of matrices,
/// worked out in one parallel job for those that a view shows, and each mesh is drawn once for all who wear it in the
/// same materials. Renderers that share draws, the far level of a crowd, are drawn together whatever their meshes,
/// as long as they look and are lit alike (`SharedCrowd`). There is one in a scene, and it must wake before the
/// renderers that it takes over. It also bends them for the x-ray glasses, which show them in a material of their own.
class KqMeshSkinner final : public Component, public IXRaySkinDrawer {
public:
    static void Describe(Schema<KqMeshSkinner>& schema);

    static constexpr int MaxBones = 32768;           ///< Matrices in the buffer.
    static constexpr int MaxRenderersPerMesh = 512;  ///< Copies of one mesh.

    static const Ref<KqMeshSkinner>& Instance();

    /// Nothing for one that is registered already. One that would not fit is refused, with an error in the log.
    void RegisterRenderer(KqSkinnedMeshRenderer& renderer);
    void UnregisterRenderer(KqSkinnedMeshRenderer& renderer);
    /// Works out this frame's bones of the renderers that the view shows, each once a frame however many cameras draw
    /// it, and draws them.
    void Flush(CommandBuffer& commands, const RenderView& view);
    /// Those of the renderers that it takes over, each in one draw with the other copies of its mesh that wear nothing
    /// of their own, as the view draws them; the bones of any that no view has shown in this frame, as one behind a
    /// wall, are worked out first.
    void DrawInMaterial(CommandBuffer& commands, std::vector<Renderer*>& renderers, const Material& material) override;

    int RendererCount() const { return _skinnedMeshRenderers.Length(); }
    /// Of the last view drawn: how many renderers were drawn together, in how many draws.
    int SharedRenderers() const { return _crowd.Renderers(); }
    int SharedDraws() const { return _crowd.Draws(); }
    int BoneCount() const { return _boneMarks.Length(); }
    /// Where the renderer's bones begin in the buffer; -1 if it is not registered.
    int BoneOffsetOf(const KqSkinnedMeshRenderer& renderer) const;
    /// As it was last worked out: each renderer's bones from its offset on, in its order. Those of a renderer that no
    /// camera has shown since it moved stand where it was last seen.
    Mat4 SkinningMatrix(int bone) const;
    /// The renderers of one mesh, in the order they came.
    std::span<const Ref<KqSkinnedMeshRenderer>> RenderersOf(const Mesh& mesh) const;

private:
    void Awake() override;
    void OnDestroy() override;
    void RebuildBoneLists();
    void RebuildOffsets();
    void FollowMeshSwaps();
    /// Once a frame, before the first view or pass that draws.
    void StartFrame();
    void ComputeBones(const RenderView& view);
    /// Of the renderers marked pending, and puts the buffer on the device.
    void ComputePendingBones();
    void DrawMesh(CommandBuffer& commands, std::span<const Ref<KqSkinnedMeshRenderer>> renderers);
    StaticList<KqSkinnedMeshRenderer> _skinnedMeshRenderers{128};
    StaticList<BoneMark> _boneMarks{1024};
    std::unordered_map<const Mesh*, std::vector<Ref<KqSkinnedMeshRenderer>>> _renderersMap;
    std::vector<const Mesh*> _meshOrder;  ///< The map's meshes as they came: drawn in this order, the same every run.
    std::vector<Ref<SceneObject>> _bones;
    std::vector<BoneDataPair> _boneDataPairs;
    std::vector<Vec2i> _bonesIndices;  ///< For each bone: its renderer's slot, and its place among that one's bones.
    std::vector<int> _tranfsormedBonesOffsets;  ///< For each renderer: where its bones begin.
    std::vector<SkinningRows> _skinningMatrices;
    std::vector<bool> _inView;            ///< For each renderer: whether the view being drawn shows it.
    std::vector<bool> _bonesComputed;     ///< For each renderer: whether this frame's bones are worked out.
    std::vector<bool> _pendingRenderers;  ///< For each renderer: whether this view works out its bones.
    SharedCrowd _crowd;
    std::vector<int> _pendingBones;
    std::vector<const Renderer*> _askedRenderers;  ///< Of the last `DrawInMaterial`, in order of their addresses.
    std::vector<const Renderer*> _takenRenderers;  ///< Those of them that are taken over, in the same order.
    std::vector<int> _materialSlots;               ///< Their slots, still to be drawn.
    std::vector<DrawInstance> _materialInstances;
    std::vector<KqSkinnedMeshRenderer*> _pendingDraws;  ///< Of the mesh being drawn, those still to be drawn.
    std::vector<DrawInstance> _meshInstances;
    std::shared_ptr<DataBuffer> _transformedBonesBuffer = std::make_shared<DataBuffer>();
    int _computedFrame = -1;
};

}  // namespace fernwick

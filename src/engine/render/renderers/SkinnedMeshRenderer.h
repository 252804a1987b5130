#pragma once

#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/Skin.h"
#include "engine/render/renderers/Renderer.h"

namespace engine {

/// Draws a mesh bent by bones and blend shapes. The bending is done on the processor, and only for a pose that is
/// drawn and differs from the last; so every shader works on it as on any other mesh.
class SkinnedMeshRenderer final : public Renderer {
public:
    static void Describe(Schema<SkinnedMeshRenderer>& schema);

    const Asset<Mesh>& SharedMesh() const { return _mesh; }
    /// Blend shapes keep their weights by name. Bones are found anew if the mesh names others than the last one did.
    void SetSharedMesh(Asset<Mesh> mesh);

    /// In the order of the mesh's bind poses. A missing bone leaves its vertices at rest.
    const std::vector<Ref<SceneObject>>& Bones() const;
    void SetBones(std::vector<Ref<SceneObject>> bones) {
        _bones = std::move(bones);
        ++_boneChanges;
    }

    /// -1 if the mesh has none of that name.
    int BlendShapeIndex(std::string_view name) const { return _mesh ? _mesh->BlendShapeIndex(name) : -1; }
    /// 0 to 100. An index that the mesh does not have reads as 0 and is not written.
    float BlendShapeWeight(int index) const;
    void SetBlendShapeWeight(int index, float weight);

    /// Writes the present pose into a mesh without bones, in this object's space.
    void BakeMesh(Mesh& result);
    /// For one who looks for the few triangles near a place, as a brush does: bends on the processor only the corners
    /// of the triangles that may come within the box in the world from `low` to `high`, into `result` (see
    /// `Skin::BendNear`), and leaves the bent pose that the pictures draw as it is. False without a mesh.
    bool BendNear(Vec3 low, Vec3 high, Skin::NearBend& result);
    /// For one who is about to have the mesh bent here for the first time: a worker readies the skin for it meanwhile.
    void LayOutSkinAhead() const;
    /// For one who had the mesh bent here and is done with it, as the x-ray glasses once taken off: the bent pose and
    /// the device's copy of it go, and the next draw bends it again.
    void LetGoOfBentPose();
    /// For those who bend the mesh on the graphics card: the rest pose with the blend shapes in it, or null while no
    /// shape is in use. Worked out again only when a weight changes.
    const Mesh* ShapedRestPose();

    /// Follows every bone; asked again while nothing has moved, as culling and the choice of detail do, it is not
    /// worked out anew.
    Bounds WorldBounds() const override;
    void Submit(IDrawSink& sink, const RenderView& view) override;
    void SubmitAhead(IDrawSink& sink) const override;

private:
    void Awake() override;
    void ReadySkin() const;
    Bounds BoundsOfBones() const;
    /// Differs whenever anything that the pose depends on may have changed.
    uint64_t PoseStamp() const;
    void Deform();
    /// The matrices that take each bind pose's vertices into this object's space as the bones lie now.
    void FillPalette();

    Asset<Mesh> _mesh;
    Ref<SceneObject> _skeleton;
    mutable std::vector<Ref<SceneObject>> _bones;
    uint64_t _boneChanges = 0;  ///< Rises whenever the renderer is given other bones or another mesh.
    std::vector<float> _weights;

    std::vector<Mat4> _palette;
    Mesh _deformed;
    uint64_t _deformedStamp = 0;
    Mesh _shaped;
    uint64_t _shapedStamp = 0;
    uint64_t _weightChanges = 0;

    /// The latest world bounds, and what they were worked out from.
    struct KnownBounds {
        const Mesh* mesh = nullptr;
        uint64_t meshVersion = 0;
        uint64_t meshBounds = 0;
        uint64_t boneChanges = 0;
        uint64_t moves = 0;
        Bounds bounds;
    };
    mutable std::optional<KnownBounds> _knownBounds;
};

}  // namespace engine

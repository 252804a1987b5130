#pragma once

#include "engine/render/material/Material.h"
#include "engine/render/pipeline/DrawCall.h"
#include "engine/render/pipeline/RenderView.h"
#include "engine/scene/Component.h"

namespace engine {

/// Anything that cameras draw. A subclass says where it is and hands over its draws; one that overrides `OnEnable` or
/// `OnDisable` must pass the call on.
class Renderer : public Component {
public:
    static void Describe(Schema<Renderer>& schema);

    /// Raised during culling when the main camera begins or ceases to see it, whether or not that camera is drawn.
    Event<bool> OnVisibilityChanged;

    /// A box that holds all that it draws.
    virtual Bounds WorldBounds() const = 0;
    /// Called for each picture that may show it.
    virtual void Submit(IDrawSink& sink, const RenderView& view) = 0;
    /// Whether it is drawn over whatever stands before it, so that no wall hides it: by default, while one of its
    /// materials skips the depth test.
    virtual bool ShowsThroughWalls() const;
    /// For a renderer whose box is no more than a mesh's bounds taken into the world by its object: that mesh. While
    /// neither moves nor changes, culling finds it among the renderers that keep still, a branch at a time. Null by
    /// default, and then it is tested in every view on its own.
    virtual const Mesh* BoundsMesh() const { return nullptr; }
    /// Hands over the draws that it will make, as far as they can be told before it is first drawn, woken or not, so
    /// that what they need is built as the scene loads: each with one instance if it draws instances. By default each
    /// slot's material over `BoundsMesh()`, which may be null.
    virtual void SubmitAhead(IDrawSink& sink) const;

    /// One for each sub-mesh. Changing one of these changes everything that uses it.
    const std::vector<Asset<Material>>& SharedMaterials() const { return _materials; }
    void SetSharedMaterials(std::vector<Asset<Material>> materials);
    /// Null if the slot is empty.
    Asset<Material> SharedMaterial(int slot = 0) const;
    void SetSharedMaterial(Asset<Material> material, int slot = 0);
    /// Puts a copy in the slot, unless it holds this renderer's own already, and returns it. Throws if it is empty.
    Asset<Material> OwnMaterial(int slot = 0);

    /// Values that hold for this renderer alone, over those of its materials. Cheaper than a material of its own.
    /// Handing the block out to be written counts as a change of its look, whether or not it is then written.
    PropertyBlock& Properties() {
        ++_lookVersion;
        return _properties;
    }
    const PropertyBlock& Properties() const { return _properties; }

    /// Within a queue, lower orders draw first whatever their distance.
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    /// A hidden renderer stays enabled but is not drawn: for when something else draws in its place.
    bool IsHidden() const { return _hidden; }
    void SetHidden(bool hidden) {
        if (std::exchange(_hidden, hidden) != hidden) ++_lookVersion;
    }
    /// Something else draws it, as it is: it is left out of the pictures but counts as seen, so that animation that
    /// waits for it to be seen goes on. Passes still draw it.
    bool IsDrawnElsewhere() const { return _drawnElsewhere; }
    void SetDrawnElsewhere(bool drawnElsewhere) { _drawnElsewhere = drawnElsewhere; }
    /// The same for one of the first 32 sub-meshes. The renderer still counts as visible, and passes still draw it
    /// whole.
    bool IsSubMeshHidden(int subMesh) const { return _hiddenSubMeshes >> subMesh & 1; }
    void SetSubMeshHidden(int subMesh, bool hidden) {
        _hiddenSubMeshes = (_hiddenSubMeshes & ~(1u << subMesh)) | uint32_t{hidden} << subMesh;
    }
    /// Not drawn because it cannot be seen anyway. Kept apart from hiding, so that neither undoes the other.
    bool IsForcedOff() const { return _forcedOff; }
    void SetForcedOff(bool forcedOff) { _forcedOff = forcedOff; }
    /// True while a `LodGroup` shows another level in its place.
    bool IsOutOfDetail() const { return _outOfDetail; }

    /// Rises whenever its mesh, its materials, its property block or its hidden flag may have changed, and whenever it
    /// is switched on or off (its object's too), so that a reader who has looked at all of those can tell when to
    /// look again. Its sub-meshes' hiding, sorting order and the culling's flags leave it as it is.
    uint32_t LookVersion() const { return _lookVersion; }

    /// Whether the main camera saw it at the last culling.
    bool IsVisible() const { return _visible; }
    /// The frame of the last culling that looked at it, or -1 before the first.
    int VisibilityFrame() const { return _visibilityFrame; }

protected:
    void OnEnable() override;
    void OnDisable() override;

    /// Draws each sub-mesh with the material of its slot. Further materials draw the last sub-mesh again.
    void SubmitMesh(IDrawSink& sink, const Mesh& mesh, const Mat4& transform, const Mesh* deformed = nullptr) const;
    void LookChanged() { ++_lookVersion; }

private:
    friend class LodGroup;
    friend class RenderScene;

    void SpreadMaterial();

    std::vector<Asset<Material>> _materials;
    Asset<Material> _materialOfAllSlots;  ///< The setting "material", until it has been spread over the slots.
    PropertyBlock _properties;
    int _sortingOrder = 0;

    /// What culling keeps of it from one view to the next.
    struct Culling {
        int leaf = -1;            ///< Its place among the still renderers, while it is held there.
        int stillFor = 0;         ///< Views in a row in which its box has been as it was.
        uint32_t pose = 0;        ///< Its object's `PoseVersion` when its box was last looked at,
        uint64_t meshBounds = 0;  ///< and its mesh's `BoundsVersion`.
        uint64_t found = 0;       ///< The last search that found it in view.
    };

    std::vector<Ref<Material>> _ownMaterials;
    Culling _culling;
    int _sceneIndex = -1;
    int _visibilityFrame = -1;
    uint32_t _lookVersion = 0;
    uint32_t _hiddenSubMeshes = 0;
    bool _hidden = false;
    bool _drawnElsewhere = false;
    bool _forcedOff = false;
    bool _outOfDetail = false;
    bool _visible = false;
};

}  // namespace engine

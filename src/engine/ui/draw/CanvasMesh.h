#pragma once

#include "engine/render/material/Material.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/ui/draw/CanvasGeometry.h"

namespace engine {

class CanvasTree;
class IDrawSink;
class UiAtlases;

/// A canvas as the renderer gets it: one mesh, with a sub-mesh for each batch and one for each run of batches that can
/// share a draw, those of one texture from outside the atlases.
class CanvasMesh {
public:
    explicit CanvasMesh(Asset<Material> material) : _material(std::move(material)) {}

    /// Does nothing while the tree is as it was.
    void Update(const CanvasTree& tree, UiAtlases& atlases);
    /// Whether `Update` would do nothing.
    bool Shows(const CanvasTree& tree) const;
    /// The box that `Update` would give the mesh now, found without laying out the mesh: for a canvas that nothing
    /// may be looking at, whose box the culling still needs.
    Bounds BoundsOf(const CanvasTree& tree, UiAtlases& atlases);
    /// Grows its room, and that of the graphics, to what drawing everything in the tree would take, showing or not.
    /// The next update draws it as it is.
    void Prepare(const CanvasTree& tree, UiAtlases& atlases);
    /// Batch by batch, or as few draws as the textures allow.
    void Submit(IDrawSink& sink, const Mat4& placement, bool kindsApart) const;
    int DrawsApart() const { return _firstRun; }
    int DrawsTogether() const { return _mesh.SubMeshCount() - _firstRun; }
    const Bounds& LocalBounds() const { return _mesh.LocalBounds(); }

private:
    void Upload();

    Asset<Material> _material;
    CanvasGeometry _geometry;
    Mesh _mesh;
    std::vector<PropertyBlock> _batchProperties;
    std::vector<CanvasGeometry::Batch> _runs;
    int _firstRun = 0;  ///< The sub-mesh of the first run.
    std::optional<uint32_t> _version;
    std::optional<uint32_t> _measuredVersion;  ///< Of the tree when `_measured` was found.
    Bounds _measured;
};

}  // namespace engine

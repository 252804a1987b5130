#pragma once

#include "engine/render/material/Material.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/ui/draw/CanvasGeometry.h"

namespace engine {

class CanvasTree;
class IDrawSink;
class UiAtlases;

/// A canvas as the renderer gets it: one mesh, with a sub-mesh for each batch.
class CanvasMesh {
public:
    /// A canvas on the screen draws its kinds of quad apart (`CanvasGeometry::SetKindsApart`): those in the world,
    /// of which a view may show many, keep to a draw each.
    CanvasMesh(Asset<Material> material, bool kindsApart) : _material(std::move(material)) {
        _geometry.SetKindsApart(kindsApart);
    }

    /// Does nothing while the tree is as it was.
    void Update(const CanvasTree& tree, UiAtlases& atlases);
    /// Grows its room, and that of the graphics, to what drawing everything in the tree would take, showing or not.
    /// The next update draws it as it is.
    void Prepare(const CanvasTree& tree, UiAtlases& atlases);
    void Submit(IDrawSink& sink, const Mat4& placement) const;
    const Bounds& LocalBounds() const { return _mesh.LocalBounds(); }

private:
    void Upload();

    Asset<Material> _material;
    CanvasGeometry _geometry;
    Mesh _mesh;
    std::vector<PropertyBlock> _batchProperties;
    std::optional<uint32_t> _version;
};

}  // namespace engine

#include "engine/ui/draw/CanvasMesh.h"

#include <bit>

#include "engine/render/pipeline/DrawCall.h"
#include "engine/ui/CanvasTree.h"

namespace engine {

void CanvasMesh::Update(const CanvasTree& tree, UiAtlases& atlases) {
    if (std::exchange(_version, tree.Version()) == tree.Version()) return;
    tree.Draw(_geometry, atlases);
    Upload();
}

void CanvasMesh::Prepare(const CanvasTree& tree, UiAtlases& atlases) {
    tree.Draw(_geometry, atlases, CanvasTree::Showing::Everything);
    Upload();
    _version.reset();
}

void CanvasMesh::Submit(IDrawSink& sink, const Mat4& placement) const {
    for (int batch = 0; batch < _mesh.SubMeshCount(); ++batch) {
        sink.Draw({.mesh = &_mesh,
                   .material = _material.get(),
                   .transform = placement,
                   .subMesh = batch,
                   .properties = &_batchProperties[batch]});
    }
}

void CanvasMesh::Upload() {
    using enum VertexAttribute;
    constexpr VertexFormat Float = VertexFormat::Float32;
    static const VertexLayout layout{{Position, Float, 3},  {TexCoord0, Float, 2}, {Color, Float, 4},
                                     {TexCoord1, Float, 4}, {TexCoord2, Float, 4}, {TexCoord3, Float, 2}};
    static const PropertyId baseMap = "_BaseMap";
    static const PropertyId glyphAtlas = "_GlyphAtlas";
    static const PropertyId spriteAtlas = "_SpriteAtlas";

    // A canvas's drawing grows and shrinks as what it shows changes, a ring as it fills or a text as it gets longer:
    // the mesh's room grows by doubling, as the geometry's does, and is kept.
    MeshData& data = _mesh.Edit();
    data.streams[0].reserve(std::bit_ceil(_geometry.Vertices().size_bytes()));
    data.indices.reserve(std::bit_ceil(_geometry.Indices().size() * sizeof(uint16_t)));
    data.SetVertices(layout, _geometry.Vertices());
    data.SetIndices(_geometry.Indices());
    data.subMeshes.clear();
    _batchProperties.resize(_geometry.Batches().size());
    for (const CanvasGeometry::Batch& batch : _geometry.Batches()) {
        PropertyBlock& properties = _batchProperties[data.subMeshes.size()];
        properties.Clear();
        properties.SetTexture(baseMap, batch.texture);
        // An atlas left out leaves its kind of quad out of the shader: a software renderer would pay for every kind
        // in every pixel.
        if (!batch.Has(PaintKind::Glyph)) properties.SetTexture(glyphAtlas, nullptr);
        if (!batch.Has(PaintKind::AtlasSprite)) properties.SetTexture(spriteAtlas, nullptr);
        data.subMeshes.push_back({batch.firstIndex, batch.indexCount});
    }
    _mesh.RecalculateBounds();
}

}  // namespace engine

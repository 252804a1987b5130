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

bool CanvasMesh::Shows(const CanvasTree& tree) const { return _version == tree.Version(); }

Bounds CanvasMesh::BoundsOf(const CanvasTree& tree, UiAtlases& atlases) {
    if (Shows(tree)) return LocalBounds();
    if (std::exchange(_measuredVersion, tree.Version()) == tree.Version()) return _measured;
    _geometry.SetBoundsOnly(true);
    tree.Draw(_geometry, atlases);
    _geometry.SetBoundsOnly(false);
    _measured = _geometry.VertexBounds();
    return _measured;
}

void CanvasMesh::Prepare(const CanvasTree& tree, UiAtlases& atlases) {
    tree.Draw(_geometry, atlases, CanvasTree::Showing::Everything);
    Upload();
    _version.reset();
    _measuredVersion.reset();
}

void CanvasMesh::Submit(IDrawSink& sink, const Mat4& placement, bool kindsApart) const {
    const int first = kindsApart ? 0 : _firstRun;
    const int end = kindsApart ? _firstRun : _mesh.SubMeshCount();
    for (int part = first; part < end; ++part) {
        sink.Draw({.mesh = &_mesh,
                   .material = _material.get(),
                   .transform = placement,
                   .subMesh = part,
                   .properties = &_batchProperties[part]});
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
    const std::span<const CanvasGeometry::Batch> batches = _geometry.Batches();
    // Each batch, then the runs that join them: a run takes in batches for as long as at most one texture from outside
    // the atlases is among them.
    _runs.clear();
    for (const CanvasGeometry::Batch& batch : batches) {
        data.subMeshes.push_back({batch.firstIndex, batch.indexCount});
        if (_runs.empty() || (batch.texture && _runs.back().texture && batch.texture != _runs.back().texture)) {
            _runs.push_back({.firstIndex = batch.firstIndex});
        }
        CanvasGeometry::Batch& run = _runs.back();
        if (batch.texture) run.texture = batch.texture;
        run.kinds |= batch.kinds;
        run.indexCount = batch.firstIndex + batch.indexCount - run.firstIndex;
    }
    _firstRun = static_cast<int>(data.subMeshes.size());
    for (const CanvasGeometry::Batch& run : _runs) data.subMeshes.push_back({run.firstIndex, run.indexCount});
    // A part's block is kept when the drawing falls to fewer parts, and each has room for all three of its values from
    // the start: a badge whose text comes and goes, or a part that draws another kind than before, needs no new memory.
    while (_batchProperties.size() < data.subMeshes.size()) _batchProperties.emplace_back().Reserve(3);
    for (size_t part = 0; part < data.subMeshes.size(); ++part) {
        const CanvasGeometry::Batch& batch = part < batches.size() ? batches[part] : _runs[part - batches.size()];
        PropertyBlock& properties = _batchProperties[part];
        properties.Clear();
        properties.SetTexture(baseMap, batch.texture);
        // An atlas left out leaves its kind of quad out of the shader: a software renderer would pay for every kind
        // in every pixel.
        if (!batch.Has(PaintKind::Glyph)) properties.SetTexture(glyphAtlas, nullptr);
        if (!batch.Has(PaintKind::AtlasSprite)) properties.SetTexture(spriteAtlas, nullptr);
    }
    // The box of the vertices as they were made, which is the one the mesh would find by reading them again.
    _mesh.SetLocalBounds(_geometry.VertexBounds());
}

}  // namespace engine

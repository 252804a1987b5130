/*
 * Turns a recipe's items into pieces, nodes and colliders by recursion. AddItems hands the copies
 * of an item to AddItem, which makes one shape, one blend or, through AddItems again, a group of
 * children. The pieces land in one growing list, so an item's own are those from the length at its
 * start onwards, and its deformers and decorations work on that tail once the children are
 * finished. Positions are in model space throughout, nodes included. Build moves the model out,
 * while the blends stay behind for another builder that takes this one as its reference.
 */
#include "bake/models/ModelBuilder.h"

#include "bake/geometry/Unwrap.h"
#include "bake/models/Blend.h"
#include "bake/models/Colliders.h"
#include "bake/models/Deformers.h"
#include "bake/models/Shapes.h"

namespace bake {
namespace {

// Measures in the item's own axes, so the box turns with a rotated item instead of growing to fit
// the model's axes.
Bounds BoundsIn(const Mat4& toModel, std::span<const Piece> pieces) {
    PolyMesh all;
    for (const Piece& piece : pieces) Append(all, piece.mesh);
    Transform(all, Inverse(toModel));
    return BoundsOf(all);
}

/// ["colour", y where it starts, y where it is complete], in the item's space.
void Fade(const Palette& palette, const Value& fade, const Mat4& toModel, std::span<Piece> pieces) {
    const Vec3 color(palette.Read(fade[0]).ToLinear());
    const float start = fade[1].Number(), end = fade[2].Number();
    const Mat4 toItem = Inverse(toModel);
    for (Piece& piece : pieces) {
        ForEachVertex(piece.mesh, [&](Vertex& vertex) {
            // The height is taken in the item's space, so a tilted item fades along its own Y.
            // From 0 to 2, a vertex at 0.5 is a quarter of the way to the colour.
            const float t = InverseLerp(start, end, TransformPoint(toItem, vertex.position).y);
            vertex.finish.color = Lerp(vertex.finish.color, color, t);
        });
    }
}

void MapUvs(Fields& item, std::span<Piece> pieces) {
    const float tileSize = item["uvTile"].Positive(0);
    const Value rect = item["uvRect"];
    // With neither field given, hasUvs keeps what AddPiece chose from the material.
    if (tileSize == 0 && !rect.IsGiven()) return;
    const Vec2 corner = rect.IsGiven() ? Vec2(rect[0].Number(), rect[1].Number()) : Vec2(0);
    const Vec2 size = rect.IsGiven() ? Vec2(rect[2].Number(), rect[3].Number()) : Vec2(1);
    for (Piece& piece : pieces) {
        piece.hasUvs = true;
        if (tileSize > 0) ProjectUvs(piece.mesh, tileSize);
        // The rectangle is corner then size, applied after any projection. With [0.5, 0, 0.5, 1],
        // the UV (0.5, 0.5) becomes (0.75, 0.5); without a rectangle it stays as it was.
        ForEachVertex(piece.mesh, [&](Vertex& vertex) { vertex.uv = corner + vertex.uv * size; });
    }
}

}  // namespace

ModelBuilder::ModelBuilder(const ModelRecipe& recipe, float share, const ModelBuilder* reference)
    : _recipe(recipe), _share(share), _reference(reference) {}

BuiltModel ModelBuilder::Build(const Value& root) {
    _model.nodes.emplace_back();
    Placement placement;
    // Detail scales lengths and the triangle count goes with its square, which is why AddBlend
    // squares it again. A share of 0.25 gives a detail of 0.5, and 400 triangles become 100.
    placement.style.detail = std::sqrt(_share);
    AddItems(root, placement);
    return std::move(_model);
}

void ModelBuilder::AddItems(const Value& items, const Placement& parent) {
    ForEachCopy(_recipe, items, parent, [this](Fields& item, const Placement& placement) { AddItem(item, placement); });
}

void ModelBuilder::AddItem(Fields& item, Placement placement) {
    // Tints are read while the model is still bare, which makes the root the first item asked,
    // with its variables in view.
    if (_model.nodes.size() == 1 && _model.pieces.empty() && _model.tints.empty()) {
        _model.tints = _recipe.Colors().Tints(item.Object().Variables());
    }
    // This comes before the reference below is taken, since a new node may move the vector's
    // storage. From here on the placement names the new node, so the item's pieces and children
    // belong to it.
    if (item.Has("node")) placement.node = AddNode(item, placement);
    ModelNode& node = _model.nodes[placement.node];
    if (item.Has("extras")) node.extras = Data::Merge(node.extras, item["extras"].Expanded());
    node.unwrap = item["unwrap"].Flag(node.unwrap);

    // Pieces from this index on are the item's own, including those that its children will add.
    const size_t first = _model.pieces.size();
    Mat4 toModel = placement.toModel;
    std::vector<Bounds> blocks;
    if (auto shape = ReadShape(_recipe, item, placement.style)) {
        toModel *= shape->toItem;
        blocks = shape->blocks;
        // Snapping happens before the transform, so it acts in the shape's own space and does not
        // depend on where the item is placed.
        SnapPositions(shape->mesh);
        Transform(shape->mesh, toModel);
        AddPiece(item, placement, std::move(shape->mesh)).isFlat = shape->isFlat;
    } else if (item.Has("blend")) {
        AddBlend(item, placement);
    } else {
        AddItems(ChildrenOf(_recipe, item), placement);
    }

    // The spans are made after the last piece is added, because a growing vector would leave them
    // dangling. Deform also gets the pieces that came before this item.
    const std::span<Piece> all(_model.pieces), pieces = all.subspan(first);
    const bool keepsItsOrigin = item.Has("stick") || item.Has("stand");
    // An item with "stick" or "stand" is deformed in its placement's space, without the shape's
    // own offset that toModel may have gained above.
    Deform(item, pieces, keepsItsOrigin ? placement.toModel : toModel, placement.style.detail, all.first(first));
    Decorate(item, placement, pieces);

    if (const Value kind = item["collider"]; (kind.IsText() || kind.Flag()) && !pieces.empty()) {
        // A shape may bring its own blocks. Otherwise one box is measured here, after the
        // deformers, so it fits the final form.
        if (blocks.empty()) blocks.push_back(BoundsIn(toModel, pieces));
        for (const Bounds& block : blocks) AddCollider(_model, placement.node, kind, block, toModel);
    }
    // Dropping the pieces last lets a hidden item still leave its colliders and nodes behind.
    if (item["hidden"].Flag()) _model.pieces.resize(first);
}

int ModelBuilder::AddNode(Fields& item, const Placement& placement) {
    const ModelNode node{
        .name = placement.Sided(item["node"].Text()),
        .parent = placement.node,
        .bone = item.Has("parent") ? _recipe.Bones().IndexOf(item["parent"], placement.mirrored) : -1,
        .pose = {TransformPoint(placement.toModel, item["pivot"].Triple({})), RotationOf(placement.toModel)}};
    const auto isNamesake = [&](const ModelNode& other) {
        return other.parent == node.parent && other.name == node.name;
    };
    // Siblings need distinct names because the writer matches nodes between levels by their path
    // of names.
    if (node.name.empty() || std::ranges::any_of(_model.nodes, isNamesake)) {
        item["node"].Fail("needs a name of its own; in a repeat, try \"Name{i}\"");
    }
    _model.nodes.push_back(node);
    return int(_model.nodes.size()) - 1;
}

void ModelBuilder::AddBlend(Fields& item, const Placement& placement) {
    const auto solid = std::make_shared<const Solid>(_recipe, item["blend"], placement);
    // Rounding can go very low for coarse levels: 400 triangles at a detail of 0.1 give 4, which
    // the call to MeshSolid raises to 8.
    const int triangles = RoundToInt(float(item["triangles"].Whole(400, 8, 50000)) * Square(placement.style.detail));
    const float cell = item["cell"].Positive(0);
    if (solid->IsEmpty()) return;

    PolyMesh mesh;
    // Blends pair up by order: the third one meshed here refits the reference's third. The
    // reference must therefore be built first and outlive this builder. An empty solid returns
    // above and takes no place in the count.
    if (_reference && _blends.size() < _reference->_blends.size()) {
        const MeshedBlend& original = _reference->_blends[_blends.size()];
        mesh = Refit(original.mesh, *original.solid, *solid);
    } else {
        mesh = MeshSolid(*solid, Max(triangles, 8), cell);
    }
    if (mesh.empty()) item["blend"].Fail("nothing is left of it; if it is very thin, give a smaller \"cell\"");
    // The mesh is kept before Deform and Decorate touch it, so a later Refit starts from the plain
    // surface of the solid.
    _blends.push_back({solid, mesh});
    Piece& piece = AddPiece(item, placement, std::move(mesh));
    // The function shares ownership of the solid, as it is called when the model is written, after
    // this method has returned.
    if (solid->IsSkinned()) piece.skin = [solid](Vec3 point) { return solid->WeightsAt(point); };
}

// The returned reference holds until the next piece is added, which may move the list.
Piece& ModelBuilder::AddPiece(Fields& item, const Placement& placement, PolyMesh mesh) {
    const Style& style = placement.style;
    return _model.pieces.emplace_back(Piece{.mesh = std::move(mesh),
                                            .style = style,
                                            .node = placement.node,
                                            .skin = BindSkin(_recipe, style),
                                            .origin = item.Object().Raw(),
                                            .hasUvs = !style.material.IsPlain()});
}

void ModelBuilder::AddStencils(Fields& item, const Placement& placement, std::span<Piece> pieces) {
    const auto add = [&](const Value& shapes, std::optional<Finish> finish) {
        const auto solid = std::make_shared<const Solid>(_recipe, shapes, placement);
        const Stencil stencil{[solid](Vec3 point) { return solid->Distance(point); }, finish};
        for (Piece& piece : pieces) {
            // A stencil is attached just to pieces whose bounds meet its extent; the distance
            // function itself is evaluated later.
            if (!solid->IsEmpty() && solid->Extent().Intersects(BoundsOf(piece.mesh)))
                piece.stencils.push_back(stencil);
        }
    };
    for (const Value& shapes : item["paint"].Items()) {
        Fields paint(shapes);
        add(shapes, ReadFinish(_recipe.Colors(), paint, placement.style.finish));
    }
    if (item.Has("trim")) add(item["trim"], std::nullopt);
}

void ModelBuilder::Decorate(Fields& item, const Placement& placement, std::span<Piece> pieces) {
    const bool faceted = item["flat"].Flag();
    const int shown = item["show"].Choice({"outside", "inside", "both"});
    for (Piece& piece : pieces) {
        if (faceted) UseFaceNormals(piece.mesh);
        if (shown == 0) continue;
        // The copy is taken before the mesh is turned, so "both" ends with twice the faces. Fading
        // and stencils follow, and therefore reach the two sides alike.
        PolyMesh outside = shown == 2 ? piece.mesh : PolyMesh();
        TurnInsideOut(piece.mesh);
        Append(piece.mesh, std::move(outside));
    }
    if (item.Has("fade")) Fade(_recipe.Colors(), item["fade"], placement.toModel, pieces);
    MapUvs(item, pieces);
    AddStencils(item, placement, pieces);
}

}  // namespace bake

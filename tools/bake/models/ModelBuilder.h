#pragma once

#include "bake/models/BuiltModel.h"
#include "bake/models/Solid.h"

namespace bake {

/// Walks a recipe's items and makes their pieces and nodes, for one set of variables and one level of detail.
class ModelBuilder {
public:
    /// `share` is this level's part of the full triangle count. With a `reference`, blends reuse its meshes, so that
    /// the two models match vertex for vertex.
    ModelBuilder(const ModelRecipe& recipe, float share, const ModelBuilder* reference = nullptr);

    /// The root is an item like any other.
    BuiltModel Build(const Value& root);

private:
    struct MeshedBlend {
        std::shared_ptr<const Solid> solid;
        PolyMesh mesh;
    };

    void AddItems(const Value& items, const Placement& parent);
    void AddItem(Fields& item, Placement placement);
    int AddNode(Fields& item, const Placement& placement);
    void AddBlend(Fields& item, const Placement& placement);
    Piece& AddPiece(Fields& item, const Placement& placement, PolyMesh mesh);
    void AddStencils(Fields& item, const Placement& placement, std::span<Piece> pieces);
    void Decorate(Fields& item, const Placement& placement, std::span<Piece> pieces);

    const ModelRecipe& _recipe;
    float _share;
    const ModelBuilder* _reference;
    BuiltModel _model;
    std::vector<MeshedBlend> _blends;
};

}  // namespace bake

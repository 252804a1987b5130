#pragma once

#include "bake/geometry/Decimator.h"
#include "bake/models/Items.h"

namespace bake {

/// Shapes melted into one distance field, in model space. Each is added to, cut from or intersected with all
/// that came before it.
class Solid {
public:
    Solid(const ModelRecipe& recipe, const Value& items, const Placement& placement);

    bool IsEmpty() const { return _terms.empty(); }
    float Distance(Vec3 point) const;
    const Bounds& Extent() const { return _bounds; }

    /// Half the least width of any of its shapes.
    float Thinnest() const;

    /// Gives each face the finish of the shape that it lies on, cutting faces so that the borders are crisp.
    PolyMesh Colored(PolyMesh mesh, float thinnestStripe) const;

    bool IsSkinned() const;
    SkinWeights WeightsAt(Vec3 point) const;
    DetailHint HintAt(Vec3 point) const;

private:
    enum class Operation { Add, Cut, Keep };

    struct Term {
        Field distance;
        Bounds bounds;
        Operation operation;
        float smooth;
    };

    /// A shape that colours and moves the surface near it.
    struct Owner {
        Field distance;
        Bounds bounds;
        Finish finish;
        SkinField skin;
        float softness;  ///< How far past its own surface it still has a say.
        float density;
        bool isCut;
    };

    void Read(const ModelRecipe& recipe, const Value& items, const Placement& parent, Operation operation);
    void Add(Solid inner, Operation operation, float smooth);
    void AddTerm(Term term);
    void Modify(Fields& item);
    Solid() = default;

    /// Calls back with each owner that has a say at the point, and with how much, in 0..1.
    void ForEachOwnerAt(Vec3 point, const std::function<void(const Owner&, float)>& visit) const;

    std::vector<Term> _terms;
    std::vector<Owner> _owners;
    Bounds _bounds;
    float _thinnest = Infinity;
    bool _isCarved = false;
};

}  // namespace bake

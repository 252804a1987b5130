#pragma once

#include "bake/geometry/Cutting.h"
#include "bake/models/Items.h"
#include "engine/base/Pose.h"

namespace bake {

/// A region of a piece that takes another finish or, without one, is taken away.
struct Stencil {
    Field region;
    std::optional<Finish> finish;
};

/// The mesh of one shape or blend, in model space.
struct Piece {
    PolyMesh mesh;
    Style style;
    int node = 0;
    SkinField skin;
    Data origin;  ///< Its place in the recipe, for messages.
    bool isFlat = false;
    bool hasUvs = false;

    /// Stencils add vertices, so they wait until the blend shapes have been matched up vertex by vertex.
    std::vector<Stencil> stencils;

    void ApplyStencils();
};

struct ModelNode {
    std::string name;
    int parent = -1;
    int bone = -1;  ///< The bone that it hangs from in place of its parent.
    Pose pose;      ///< In model space.
    Data extras;
    bool unwrap = false;
    bool outline = false;  ///< Only the shape of a highlight: one mesh, of the finest level, never drawn as it is.
};

/// A model at one level of detail. Node 0 is the root, and parents come before their children.
struct BuiltModel {
    std::vector<ModelNode> nodes;
    std::vector<Piece> pieces;
    std::vector<std::string> morphs;  ///< The names of every vertex's deltas.
    std::vector<Tint> tints;          ///< The colours that its materials give back to tinted vertices.

    int TriangleCount() const;
};

}  // namespace bake

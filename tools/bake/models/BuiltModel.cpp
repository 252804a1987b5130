/*
 * Cuts a piece's stencils into its mesh and counts a model's drawn triangles.
 */
#include "bake/models/BuiltModel.h"

namespace bake {
namespace {

constexpr float ThinnestStencil = 0.004f;

}  // namespace

void Piece::ApplyStencils() {
    // Taking the list first makes a second call harmless. Stencils apply in order, each to what
    // the last one left.
    for (const Stencil& stencil : std::exchange(stencils, {})) {
        Halves halves = Split(std::move(mesh), stencil.region, ThinnestStencil);
        mesh = std::move(halves.outside);
        if (!stencil.finish) continue;
        ForEachVertex(halves.inside, [&](Vertex& vertex) { vertex.finish = *stencil.finish; });
        Append(mesh, std::move(halves.inside));
    }
}

int BuiltModel::TriangleCount() const {
    int count = 0;
    // Highlight outlines are never drawn as they are, so they do not count.
    for (const Piece& piece : pieces) count += nodes[piece.node].outline ? 0 : CountTriangles(piece.mesh);
    return count;
}

}  // namespace bake

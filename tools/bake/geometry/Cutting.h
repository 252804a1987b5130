#pragma once

#include "bake/geometry/PolyMesh.h"

namespace bake {

/// A signed distance, or something like it: negative inside.
using Field = std::function<float(Vec3)>;

struct Halves {
    PolyMesh inside;
    PolyMesh outside;
};

/// Inside is behind the plane. A face that lies in the plane goes to the side it closes off.
Halves Split(PolyMesh mesh, const Plane& plane);

/// Cuts along the field's surface. It is looked for along the mesh's edges, every `probeSpacing`, so a thinner stripe
/// or a spot that lies wholly within one face is missed. The two halves still meet without cracks.
Halves Split(PolyMesh mesh, const Field& field, float probeSpacing);

/// Cuts the mesh into so many equal slices of the bounds along each axis, so that it has vertices to bend or shade.
void Slice(PolyMesh& mesh, const Bounds& bounds, Vec3i slices);

/// What lies behind the plane, with a lid over the cut. A closed mesh stays closed.
PolyMesh CutAndCap(PolyMesh mesh, const Plane& plane, const Finish& lid);

}  // namespace bake

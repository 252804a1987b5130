#pragma once

#include <memory>
#include <vector>

#include "engine/navigation/NavMeshSource.h"

class dtNavMesh;

namespace engine {

/// The polygons of the walkable ground. Only NavMesh looks inside.
struct NavPolygons {
    std::shared_ptr<dtNavMesh> mesh;      ///< Null when nothing is walkable.
    std::vector<unsigned> areaPenalties;  ///< By a polygon's area number.
};

/// Samples the source into voxels and traces the ground that a walker fits on. Runs on any thread.
/// Throws when the settings make no sense or the geometry is too large.
NavPolygons BuildNavPolygons(const NavMeshSource& source);

}  // namespace engine

#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Random.h"

namespace engine {

/// Draws points spread evenly over a mesh, however unevenly it is cut into triangles.
class EmitterSurface {
public:
    EmitterSurface(std::span<const Vec3> positions, std::span<const uint32_t> indices);
    /// Made again, for a mesh that has changed, in the memory that it already has.
    void Rebuild(std::span<const Vec3> positions, std::span<const uint32_t> indices);

    bool IsEmpty() const { return _areaUpTo.empty(); }
    /// A point and its normal, in the mesh's space. The surface must not be empty.
    Ray Draw(RandomGenerator& random) const;

private:
    std::vector<Vec3> _corners;
    std::vector<float> _areaUpTo;
};

}  // namespace engine

#pragma once

#include <optional>
#include <span>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/mesh/MeshData.h"

namespace engine {

class Material;
class Mesh;
class PropertyBlock;

/// One copy of an instanced mesh. Shaders get it as a_InstanceMatrix, a_InstanceColor and a_InstanceData under the
/// keyword INSTANCED; the matrix takes the place of the texture coordinates 4 to 7.
struct DrawInstance {
    Mat4 transform{1};  ///< Applied before the draw's own.
    Color color{1, 1, 1, 1};
    Vec4 data;  ///< Whatever the shader makes of it.
};

/// One draw. The mesh, material and properties are not copied: they must live until the draw has been carried out,
/// and are taken as they are then. The instances and pieces are copied as the draw is handed over.
struct DrawCall {
    static constexpr int AllSubMeshes = -1;

    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    Mat4 transform{1};
    int subMesh = 0;
    const PropertyBlock* properties = nullptr;
    std::span<const DrawInstance> instances;  ///< Empty for a plain draw.
    std::optional<SubMesh> range;             ///< Draws these indices in place of a sub-mesh.
    /// Draws only these runs of the sub-mesh's indices, all in one call: the parts of a large mesh that may be seen.
    /// Not with instances.
    std::span<const SubMesh> pieces;
    std::optional<Rect> scissor;     ///< Pixels of the view, from the bottom left.
    const Mesh* deformed = nullptr;  ///< Its attributes replace those of the mesh, vertex for vertex.
    /// Bent by bones on the graphics card, under the keyword GPU_SKINNING: each instance's data.x is where its bones
    /// begin in the global "_BonesDataBuffer", whose matrices take the rest pose into the world. The transform then
    /// only places the lights, and moves the vertices that no bone does.
    bool gpuSkinning = false;
};

/// Where a renderer hands over its draws.
class IDrawSink {
public:
    /// A draw without a mesh, a material or triangles is dropped.
    virtual void Draw(const DrawCall& draw) = 0;

protected:
    ~IDrawSink() = default;
};

}  // namespace engine

#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace simplify {

using engine::Mat4;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

/// Up to four bones that move one vertex, and their shares.
struct BoneWeight {
    Vec4 bones;
    Vec4 weights;
};

/// One step of a blend shape: how far each vertex moves at `weight`.
struct BlendShapeFrame {
    float weight = 100;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec3> tangents;
};

struct BlendShape {
    std::string name;
    std::vector<BlendShapeFrame> frames;
};

/// A mesh as the simplifier sees it: each channel one value per vertex, or empty when the mesh lacks it.
struct SimplifierMesh {
    static constexpr int UvChannels = 8;

    std::string name;
    bool readable = true;  ///< False for data that only the graphics card holds.
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec4> tangents;                     ///< w is the handedness, +1 or -1.
    std::array<std::vector<Vec4>, UvChannels> uvs;  ///< Each channel of 2 to 4 components.
    std::array<int, UvChannels> uvDimensions{};     ///< 0 for a channel that is absent.
    std::vector<Vec4> colors;                       ///< 0..1 whatever they are stored as.
    bool colorsAre8Bit = false;                     ///< Stored as four bytes rather than as floats.
    std::vector<BoneWeight> boneWeights;
    std::vector<Mat4> bindPoses;
    std::vector<BlendShape> blendShapes;
    std::vector<std::vector<uint32_t>> subMeshes;  ///< Triangle lists.
    bool uses32BitIndices = false;
    Vec3 boundsMin{0};
    Vec3 boundsMax{0};

    int VertexCount() const { return static_cast<int>(positions.size()); }
    void RecalculateBounds();
    /// By area, over the triangles that share each vertex.
    void RecalculateNormals();
    /// From the first texture coordinates; nothing when the mesh has none.
    void RecalculateTangents();
};

}  // namespace simplify

#pragma once

#include "engine/render/mesh/Mesh.h"

namespace engine {

/// A mesh's vertices, laid out to be bent by bones and blend shapes.
class Skin {
public:
    explicit Skin(const Mesh& mesh);

    /// For each bone, how far from it the vertices that it moves can lie; 0 if it moves none.
    std::span<const float> BoneReaches() const { return _boneReaches; }
    /// The farthest that one blend shape moves a vertex.
    float ShapeReach() const { return _shapeReach; }

    /// Fills `result` with positions and normals. Texture coordinate 4, if it has three components, is a direction that
    /// turns with the normal. The palette has a matrix for each bind pose, and the weights run to 100.
    void Deform(std::span<const Mat4> palette, std::span<const BlendShape> shapes, std::span<const float> weights,
                MeshData& result) const;
    /// The same, but for the bones: the rest pose with the shapes in it, for the graphics card to bend.
    void ApplyShapes(std::span<const BlendShape> shapes, std::span<const float> weights, MeshData& result) const;

private:
    /// A vertex's bones, in sixteen bits: the weights of a skinned mesh are stored so in its file too.
    struct Influences {
        /// Falling, and adding up to `WholeWeight`; all 0 for a vertex that no bone moves.
        std::array<uint16_t, 4> weights{};
        std::array<uint16_t, 4> bones{};
    };
    static constexpr float WholeWeight = 65535;

    static Influences ReadInfluences(const MeshData& data, int vertex, size_t boneCount);
    void MeasureReaches(const Mesh& mesh);

    VertexLayout _layout;
    size_t _vectorsPerVertex = 2;
    std::vector<Vec3> _rest;
    std::vector<Influences> _influences;
    std::vector<float> _boneReaches;
    float _shapeReach = 0;
};

}  // namespace engine

#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Data.h"
#include "engine/base/Color.h"
#include "engine/base/Pose.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/texture/Bitmap.h"

namespace tinygltf {
class Model;
struct Primitive;
}  // namespace tinygltf

namespace engine {

/// Reads a glTF file and answers in the engine's terms: X negated, triangles turned over, v upwards, colours in sRGB.
/// Nothing in the file is trusted; whatever does not add up throws std::runtime_error with the cause.
class GltfFile {
public:
    struct Node {
        std::string name;
        Pose pose;
        Vec3 scale{1};
        std::vector<int> children;
        int mesh = -1;
        int skin = -1;
        Data extras;
    };
    struct Surface {
        std::string name;
        Color color;
        Color emission;
        std::optional<Bitmap> picture;
        std::string textureAddress;  ///< From the extras, in place of a picture of its own.
        /// From the extras: colour properties of the material, such as those that tinted vertices take.
        std::vector<std::pair<std::string, Color>> colors;
        bool blended = false;
        std::optional<float> cutoff;
        bool doubleSided = false;
    };

    /// A mesh's vertices and indices and the vertices that each blend shape moves, as read from the file: what takes
    /// the time in reading a mesh, and touches nothing but the file, so that several can be read at once.
    struct MeshParts {
        MeshData data;
        std::vector<std::vector<BlendShape::Delta>> moved;
    };

    explicit GltfFile(const std::filesystem::path& path);
    ~GltfFile();

    int NodeCount() const;
    std::vector<int> RootNodes() const;
    Node ReadNode(int index) const;

    int MeshCount() const;
    /// With a sub-mesh for each primitive, and its blend shapes.
    Mesh ReadMesh(int index) const { return MakeMesh(index, ReadMeshParts(index)); }
    /// Any number at once, on any threads.
    MeshParts ReadMeshParts(int index) const;
    /// From what `ReadMeshParts` read of the same mesh.
    Mesh MakeMesh(int index, MeshParts parts) const;
    /// For each sub-mesh; -1 where it has none.
    std::vector<int> MaterialsOf(int mesh) const;
    Surface ReadMaterial(int index) const;

    std::vector<int> JointsOf(int skin) const;
    std::vector<Mat4> BindPosesOf(int skin) const;

private:
    void ReadVertices(const tinygltf::Primitive& primitive, int firstVertex, MeshData& data) const;
    void ReadIndices(const tinygltf::Primitive& primitive, int firstVertex, std::vector<uint32_t>& indices) const;
    /// Adds each shape's moved vertices.
    void ReadShapes(const tinygltf::Primitive& primitive, int firstVertex,
                    std::vector<std::vector<BlendShape::Delta>>& shapes) const;
    size_t VertexCountOf(const tinygltf::Primitive& primitive) const;

    std::unique_ptr<tinygltf::Model> _model;
};

}  // namespace engine

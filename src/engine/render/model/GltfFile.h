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

    explicit GltfFile(const std::filesystem::path& path);
    ~GltfFile();

    int NodeCount() const;
    std::vector<int> RootNodes() const;
    Node ReadNode(int index) const;

    /// With a sub-mesh for each primitive, and its blend shapes.
    Mesh ReadMesh(int index) const;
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

#pragma once

#include "engine/render/model/GltfFile.h"
#include "engine/render/model/Model.h"

namespace engine {

/// Turns a glTF file into a `Model`. A single root node that does not move stands for the object itself.
class ModelReader {
public:
    ModelReader(std::string path, const std::filesystem::path& file);

    Asset<Model> Read();

private:
    /// `toRoot` is the path from the node's object up to the model's.
    Data DescribeNode(int index, const std::string& toRoot);
    void AddChildren(std::span<const int> nodes, const std::string& toRoot, Data& description);
    void AddRenderer(int index, const std::string& toRoot, Data& components);
    std::string MaterialAddress(int index);
    /// Makes the names of the nodes fit for paths, and different from their siblings'.
    void NameNodes(std::span<const int> siblings);
    /// Reads the meshes that the nodes draw, on several threads at once.
    void ReadMeshesAtOnce();
    /// The mesh that a node draws, made from what was read of it, or read now.
    Mesh TakeMesh(int index);

    GltfFile _file;
    std::string _filePath;
    Asset<Model> _model = std::make_shared<Model>();
    std::vector<GltfFile::Node> _nodes;
    std::vector<bool> _named;
    std::vector<std::optional<GltfFile::MeshParts>> _meshParts;  ///< By the mesh's index in the file.
};

}  // namespace engine

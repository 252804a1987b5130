#pragma once

#include <map>

#include "engine/assets/Data.h"
#include "engine/render/material/Material.h"
#include "engine/render/mesh/Mesh.h"

namespace engine {

/// What a glTF file holds, in the engine's axes.
class Model {
public:
    /// The part of an address that names one of a file's own materials is this, followed by its number.
    static constexpr std::string_view MaterialPrefix = "material:";

    static Asset<Model> Load(const AssetAddress& address);

    /// By the name of its node; the first one if the name is empty. Both throw `ContentError` if there is none.
    Asset<Mesh> FindMesh(std::string_view name) const;
    /// Null if there is none of that name.
    Asset<Mesh> TryFindMesh(std::string_view name) const;
    Asset<Material> FindMaterial(std::string_view part) const;

    /// The file's nodes as objects with renderers, in the form of a prefab. The key "model" expands to this.
    const Data& Description() const { return _description; }

private:
    friend class ModelReader;

    std::string _path;
    std::vector<Asset<Mesh>> _meshes;
    std::map<std::string, Asset<Material>, std::less<>> _materials;
    Data _description;
};

}  // namespace engine

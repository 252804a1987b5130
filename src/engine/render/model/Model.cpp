/*
 * Loads a model from a glTF file and finds its meshes and materials by name. The constant's
 * initialiser registers, while the program's statics are set up, the function that answers an
 * address with a model's description. Load leaves the reading to ModelReader and rethrows a
 * failure as a ContentError that begins with the model's path and the extension found.
 */
#include "engine/render/model/Model.h"

#include "engine/render/model/ModelReader.h"
#include "engine/scene/Prefab.h"

namespace engine {
namespace {

const bool ExpandsModels = Prefab::SetModelExpander([](const AssetAddress& address) {
    if (!address.part.empty())
        throw ContentError("a model is placed whole; name a part of it in a renderer's \"mesh\"");
    return Assets::Load<Model>(address.path)->Description();
});

}  // namespace

Asset<Model> Model::Load(const AssetAddress& address) {
    const std::filesystem::path file = address.Locate({".glb", ".gltf"});
    try {
        return ModelReader(address.path, file).Read();
    } catch (const std::exception& failure) {
        throw ContentError(fmt::format("{}{}: {}", address.path, file.extension().string(), failure.what()));
    }
}

Asset<Mesh> Model::FindMesh(std::string_view name) const {
    // With no meshes at all an empty name falls through to the search and ends in the error below,
    // since front() needs an element.
    if (name.empty() && !_meshes.empty()) return _meshes.front();
    if (Asset<Mesh> mesh = TryFindMesh(name)) return mesh;
    std::vector<std::string_view> names;
    for (const Asset<Mesh>& mesh : _meshes) names.push_back(mesh->Name());
    throw ContentError(fmt::format("{} has no mesh \"{}\", only: {}", _path, name, fmt::join(names, ", ")));
}

Asset<Mesh> Model::TryFindMesh(std::string_view name) const {
    const auto found = std::ranges::find_if(_meshes, [&](const Asset<Mesh>& mesh) { return mesh->Name() == name; });
    return found == _meshes.end() ? nullptr : *found;
}

Asset<Material> Model::FindMaterial(std::string_view part) const {
    const auto found = _materials.find(part);
    if (found == _materials.end()) throw ContentError(fmt::format("{} has no \"{}\"", _path, part));
    return found->second;
}

}  // namespace engine

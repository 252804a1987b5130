/*
 * Builds a model by walking the nodes of a glTF file and writing them down as nested prefab data,
 * gathering meshes and materials on the way. NameNodes has to run first, because child keys, mesh
 * names, bone names and detail levels all come from the names it settles. Mesh data is then read
 * in parallel, and DescribeNode and AddChildren call each other down the tree, with AddRenderer
 * taking up what was read. A reader serves one Read, as its marks of named nodes and its mesh
 * parts are used up by it.
 */
#include "engine/render/model/ModelReader.h"

#include <set>

#include "engine/assets/Assets.h"
#include "engine/jobs/Jobs.h"
#include "engine/render/model/GltfAccessor.h"
#include "engine/render/texture/Texture.h"

namespace engine {
namespace {

constexpr std::string_view DefaultMaterial = "materials/toon";
constexpr std::string_view LevelMark = "_LOD";
/// Metres at which each detail level gives way to the next, unless content says otherwise.
constexpr float LevelDistances[] = {7, 16, 28};

Data ToData(Vec3 v) { return Data::Array({v.x, v.y, v.z}); }

/// The digit that ends "Body_LOD1".
std::optional<size_t> DetailLevelOf(std::string_view name) {
    // "Body_LOD1" gives 1, but "Body_LOD12" gives nothing, because what precedes its last digit
    // does not end in the mark. The cast is needed since isdigit is undefined for negative chars,
    // which bytes outside ASCII can be.
    if (name.empty() || !std::isdigit(static_cast<unsigned char>(name.back()))) return std::nullopt;
    if (!name.substr(0, name.size() - 1).ends_with(LevelMark)) return std::nullopt;
    return name.back() - '0';
}

Data DescribeLodGroup(const std::vector<Data>& levels) {
    Data group;
    Data list = Data::Array();
    Data distances = Data::Array();
    for (size_t level = 0; level < levels.size(); ++level) {
        list.Push(levels[level]);
        // A distance lies between two levels, so there is one fewer: three levels get 7 and 16.
        // The list stops at the last of LevelDistances however many levels there are.
        if (level + 1 < levels.size() && level < std::size(LevelDistances)) distances.Push(LevelDistances[level]);
    }
    return group.Set("levels", list).Set("distances", distances);
}

bool NamesMaterialFile(const std::string& name) { return name.starts_with("materials/"); }

Asset<Material> MakeMaterial(GltfFile::Surface surface) {
    const bool named = NamesMaterialFile(surface.name);
    // The file's changes go to a clone, not to the material that Load returned.
    const Asset<Material> material = Assets::Load<Material>(named ? surface.name : DefaultMaterial)->Clone();
    if (surface.picture) material->SetTexture("_BaseMap", std::make_shared<Texture>(std::move(*surface.picture)));
    for (const auto& [property, color] : surface.colors) material->SetColor(property, color);
    // A material named by its file keeps its own colours, blending and culling; just the picture
    // and the extra colours are laid over it.
    if (named) return material;

    material->SetName(surface.name);
    material->SetColor("_BaseColor", surface.color);
    material->SetColor("_EmissionColor", surface.emission);
    // In a file from elsewhere the second texture coordinates are not glow and gloss.
    material->SetFloat("_Glow", 0);
    material->SetFloat("_VertexGloss", 0);
    if (surface.blended) material->SetBlending(Blending::Alpha);
    if (surface.doubleSided) material->SetInt("_Cull", static_cast<int>(CullMode::Off));
    if (surface.cutoff) {
        material->EnableKeyword("_ALPHATEST_ON");
        material->SetFloat("_Cutoff", *surface.cutoff);
    }
    return material;
}

}  // namespace

ModelReader::ModelReader(std::string path, const std::filesystem::path& file) : _file(file), _filePath(file.string()) {
    _model->_path = std::move(path);
    // The nodes are kept as copies because NameNodes rewrites their names.
    for (int index = 0; index < _file.NodeCount(); ++index) _nodes.push_back(_file.ReadNode(index));
    _named.resize(_nodes.size());
}

Asset<Model> ModelReader::Read() {
    const std::vector<int> roots = _file.RootNodes();
    NameNodes(roots);
    ReadMeshesAtOnce();
    Data description = Data::Object();
    // Only a root without any movement or scale can be merged into the model's object, whose own
    // pose would otherwise have to carry it. Several roots, or one that moves, become children
    // instead.
    if (roots.size() == 1 && _nodes[roots[0]].pose == Pose() && _nodes[roots[0]].scale == Vector::One) {
        description = DescribeNode(roots[0], ".");
    } else {
        AddChildren(roots, ".", description);
    }
    // Read back from text, so that a complaint about any part of it names the model's file and the place in it.
    _model->_description = Data::Parse(description.ToString(), _model->_path + ".glb");
    return _model;
}

Data ModelReader::DescribeNode(int index, const std::string& toRoot) {
    const GltfFile::Node& node = _nodes[index];
    const Quat rotation = node.pose.rotation;
    Data description = Data::Object();
    if (node.pose.position != Vector::Zero) description.Set("position", ToData(node.pose.position));
    if (rotation != IdentityRotation) {
        description.Set("rotation", Data::Array({rotation.x, rotation.y, rotation.z, rotation.w}));
    }
    if (node.scale != Vector::One) description.Set("scale", ToData(node.scale));
    if (node.mesh >= 0) {
        Data components;
        AddRenderer(index, toRoot, components);
        description.Set("components", components);
    }
    AddChildren(node.children, toRoot, description);

    // Other programs leave notes of their own in a node's extras.
    Data extras = Data::Object();
    // Of the extras only these keys pass into the description; a "position" there, say, is
    // ignored. Extras that are not an object add nothing.
    for (const char* key : {"prefab", "model", "layer", "tag", "active", "components", "children"}) {
        if (node.extras.IsObject() && node.extras.Has(key)) extras.Set(key, node.extras[key]);
    }
    return Data::Merge(description, extras);
}

void ModelReader::AddChildren(std::span<const int> nodes, const std::string& toRoot, Data& description) {
    if (nodes.empty()) return;
    Data children;
    std::vector<Data> levels;
    for (const int index : nodes) {
        const GltfFile::Node& node = _nodes[index];
        // The path gains a step with each depth: ".." for a child of the model's object, "../.."
        // for a grandchild. Names serve as keys here, so two equal siblings would overwrite each
        // other if NameNodes had not told them apart.
        children.Set(node.name, DescribeNode(index, toRoot == "." ? ".." : toRoot + "/.."));
        if (const std::optional<size_t> level = DetailLevelOf(node.name); level && node.mesh >= 0) {
            // Grows to fit the level and never shrinks, as the nodes may come in any order. If
            // "Body_LOD2" comes first there are three lists, the first two still empty.
            levels.resize(Max(levels.size(), *level + 1), Data::Array());
            levels[*level].Push(node.name);
        }
    }
    description.Set("children", children);
    if (levels.size() > 1) {
        // The group joins the components already there, such as the renderer of the parent itself.
        // That is why DescribeNode sets its components before it calls this.
        description.Set("components", description["components"].Set("LodGroup", DescribeLodGroup(levels)));
    }
}

void ModelReader::AddRenderer(int index, const std::string& toRoot, Data& components) {
    const GltfFile::Node& node = _nodes[index];
    // Each node gets a mesh object of its own, even where two nodes draw the same mesh of the
    // file, because the name and the bind poses belong to the node.
    const auto mesh = std::make_shared<Mesh>(TakeMesh(node.mesh));
    const bool taken =
        std::ranges::any_of(_model->_meshes, [&](const auto& other) { return other->Name() == node.name; });
    // Names differ among siblings only, so another branch may have used this one already: a second
    // "Wheel" at node 7 becomes "Wheel_7". The renderer's address below must use the mesh's final
    // name.
    mesh->SetName(taken ? fmt::format("{}_{}", node.name, index) : node.name);
    mesh->SetModelPath(_model->_path);
    mesh->SetSource(_filePath, node.mesh);
    _model->_meshes.push_back(mesh);

    Data materials = Data::Array();
    for (const int material : _file.MaterialsOf(node.mesh)) materials.Push(MaterialAddress(material));
    Data renderer;
    renderer.Set("mesh", _model->_path + "#" + mesh->Name()).Set("materials", materials);
    if (node.skin >= 0) {
        std::vector<std::string> names;
        // These are the names as NameNodes left them, so that for nodes below a root they match
        // the keys in the description.
        for (const int joint : _file.JointsOf(node.skin)) names.push_back(GltfElement(_nodes, joint, "node").name);
        mesh->SetBindPoses(_file.BindPosesOf(node.skin), std::move(names));
        renderer.Set("skeleton", toRoot);
    }
    // Blend shapes call for the skinned renderer even without a skin; it then gets no "skeleton".
    components.Set(node.skin >= 0 || !mesh->BlendShapes().empty() ? "SkinnedMeshRenderer" : "MeshRenderer", renderer);
}

std::string ModelReader::MaterialAddress(int index) {
    if (index < 0) return std::string(DefaultMaterial);
    const std::string part = fmt::format("{}{}", Model::MaterialPrefix, index);
    if (!_model->_materials.contains(part)) {
        GltfFile::Surface surface = _file.ReadMaterial(index);
        // A surface that merely names a material file, with no picture or colours to add, needs no
        // material in the model. Its address points straight at that file, followed by "#" and the
        // texture's address if it has one.
        if (NamesMaterialFile(surface.name) && !surface.picture && surface.colors.empty()) {
            return surface.textureAddress.empty() ? surface.name : surface.name + "#" + surface.textureAddress;
        }
        _model->_materials[part] = MakeMaterial(std::move(surface));
    }
    // Material 3 is addressed as the model's path and "#material:3", the key under which
    // FindMaterial looks it up. Later uses of the same index share the one made first.
    return _model->_path + "#" + part;
}

void ModelReader::ReadMeshesAtOnce() {
    // Each mesh once, in the order of the file; those that a failure leaves unread are read again as they are made,
    // which throws as reading them one by one did.
    std::vector<int> meshes;
    for (const GltfFile::Node& node : _nodes) {
        // An index out of range gets no job and no slot; TakeMesh passes it on to ReadMesh.
        if (node.mesh >= 0 && node.mesh < _file.MeshCount()) meshes.push_back(node.mesh);
    }
    std::ranges::sort(meshes);
    // Without duplicates each job writes to a slot of its own, so the jobs need no lock. The slots
    // are all made before the jobs start, since resizing would move them.
    meshes.erase(std::ranges::unique(meshes).begin(), meshes.end());
    // A single mesh gains nothing from threads. The slots then stay empty and TakeMesh reads it
    // directly.
    if (meshes.size() < 2) return;
    _meshParts.resize(_file.MeshCount());
    Jobs::ParallelFor(static_cast<int>(meshes.size()), 1, [this, &meshes](int job) {
        try {
            _meshParts[meshes[job]] = _file.ReadMeshParts(meshes[job]);
        } catch (const std::exception&) {
            _meshParts[meshes[job]].reset();
        }
    }).Complete();
}

Mesh ModelReader::TakeMesh(int index) {
    if (index >= 0 && index < std::ssize(_meshParts) && _meshParts[index]) {
        // Moves the parts out and empties the slot, so they serve the first node that asks. A
        // second node with the same mesh has it read again.
        GltfFile::MeshParts parts = *std::exchange(_meshParts[index], std::nullopt);
        return _file.MakeMesh(index, std::move(parts));
    }
    return _file.ReadMesh(index);
}

void ModelReader::NameNodes(std::span<const int> siblings) {
    std::set<std::string> taken;
    for (const int index : siblings) {
        std::string name = GltfElement(_nodes, index, "node").name;
        // Besides refusing a shared child, this ends the recursion when a node lies below itself,
        // which would otherwise go on without end.
        if (_named[index])
            throw std::runtime_error(fmt::format("node {} has two parents, or lies below itself", index));
        _named[index] = true;
        // These characters have a meaning in paths and addresses. A node called "material:0"
        // becomes "material_0", so its mesh cannot pass for a material's part.
        std::ranges::replace_if(
            name, [](char c) { return c == '/' || c == ':' || c == '#'; }, '_');
        // Two nameless siblings at 2 and 5 become "Node" and "Node_5". The index is added again
        // for as long as the result is still taken.
        if (name.empty()) name = "Node";
        while (!taken.insert(name).second) name += fmt::format("_{}", index);
        _nodes[index].name = name;
        NameNodes(_nodes[index].children);
    }
}

}  // namespace engine

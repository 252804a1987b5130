/*
 * Writes levels of detail into one glTF binary, taking the node tree from the finest level.
 * WriteNode and WriteBone call each other down the tree and add children before their parent,
 * because a parent lists its children by file index. For a node's mesh, AttachMesh sorts the
 * triangles by material into primitives, which weld equal corners and then write their columns as
 * accessors. Bones must be written before the skin, which needs their indices.
 */
#include "bake/models/ModelWriter.h"

#include <meshoptimizer.h>

#include "bake/models/GlbFile.h"

namespace bake {
namespace {

/// Where each attribute starts in a vertex's row of floats. Six more follow for each blend shape.
enum Column {
    Position = 0,
    Normal = 3,
    Uv = 6,
    Shine = 8,
    Tint = 10,
    Color = 12,
    Joints = 16,
    Weights = 20,
    // A blend shape takes three floats for position and three for normal, so shape 1 has its
    // position at column 30 and its normal at 33.
    Deltas = 24
};

// A blend shape that moves no vertex of a mesh further than this is left out of that mesh, even if
// it changes normals.
constexpr float SmallestMorph = 1e-4f;

Vec3 ToGltf(Vec3 vector) { return {-vector.x, vector.y, vector.z}; }

/// Rounds away the noise that would keep equal vertices from being welded, and the sign of zero with it.
template <class Vector>
void PushRounded(std::vector<float>& row, Vector vector, float steps) {
    // With 1024 steps, 0.3 becomes 307 / 1024, about 0.2998. The steps used here are powers of
    // two, so dividing by them adds no further noise.
    for (int i = 0; i < vector.length(); ++i) row.push_back(std::round(vector[i] * steps) / steps + 0.0f);
}

struct MeshLayout {
    Pose toNode;
    bool isBare = false;  ///< Only the shape, for a mesh that is never drawn as it is.
    bool isSkinned = false;
    bool hasTints = false;
    std::vector<size_t> morphs;  ///< Those of the model's that move this mesh.
};

/// The welded vertices and the triangles of one material.
class Primitive {
public:
    void AddCorner(const Vertex& vertex, const Piece& piece, const MeshLayout& layout) {
        std::vector<float> row;
        const auto direction = [&](Vec3 vector) { return ToGltf(layout.toNode.TransformDirection(vector)); };
        PushRounded(row, ToGltf(layout.toNode.TransformPoint(vertex.position)), 1 << 16);
        PushRounded(row, direction(vertex.normal), 1 << 11);
        // A bare row ends after the normal, and AddRow pads it to the common width.
        if (layout.isBare) return AddRow(std::move(row));
        PushRounded(row, piece.hasUvs ? vertex.uv : Vec2(), 1 << 14);
        // The trailing zero fills the second half of the tint's pair, which keeps the colour at
        // column 12.
        PushRounded(row, Vec4(vertex.finish.glow, vertex.finish.gloss, vertex.finish.tint, 0), 1 << 10);
        PushRounded(row, Vec4(Clamp(vertex.finish.color, Vec3(0), Vec3(1)), vertex.openness), 1 << 14);
        // This leaves zeros in the joint and weight columns, so the deltas start at their fixed
        // column whether or not the mesh is skinned.
        row.resize(Deltas);
        if (layout.isSkinned) AddWeights(row, vertex, piece);
        for (const size_t morph : layout.morphs) {
            PushRounded(row, direction(vertex.morphs[morph].position), 1 << 15);
            PushRounded(row, direction(vertex.morphs[morph].normal), 1 << 7);
        }
        AddRow(std::move(row));
    }

    Data Write(GlbFile& file, const MeshLayout& layout) {
        // Reorders triangles for the GPU's vertex cache and leaves the vertices where they are. It
        // needs the full index list, so corners must all be added before Write.
        meshopt_optimizeVertexCache(_indices.data(), _indices.data(), _indices.size(), _rows.size());
        const auto add = [&](int column, int width, bool withRange = false) {
            return file.AddFloats(Gather<float>(column, width), width, GlbFile::Use::Vertices, withRange);
        };
        Data attributes, primitive, targets;
        // glTF requires the minimum and maximum of position accessors, hence the range here and on
        // the blend shapes' positions.
        attributes.Set("POSITION", add(Position, 3, true)).Set("NORMAL", add(Normal, 3));
        if (!layout.isBare) {
            attributes.Set("COLOR_0", add(Color, 4)).Set("TEXCOORD_0", add(Uv, 2)).Set("TEXCOORD_1", add(Shine, 2));
        }
        if (layout.hasTints && !layout.isBare) attributes.Set("TEXCOORD_2", add(Tint, 2));
        if (layout.isSkinned) {
            // Joints are stored as bytes, so a bone's index has to fit in one.
            attributes.Set("JOINTS_0", file.AddBytes(Gather<uint8_t>(Joints, 4), 4)).Set("WEIGHTS_0", add(Weights, 4));
        }
        for (int morph = 0; morph < std::ssize(layout.morphs); ++morph) {
            targets.Push(
                Data().Set("POSITION", add(Deltas + 6 * morph, 3, true)).Set("NORMAL", add(Deltas + 6 * morph + 3, 3)));
        }
        primitive.Set("attributes", attributes).Set("indices", file.AddIndices(_indices));
        return targets.IsNull() ? primitive : primitive.Set("targets", targets);
    }

private:
    void AddRow(std::vector<float> row) {
        row.resize(Max(row.size(), size_t(Deltas)));
        // Equal rows share one vertex: a first corner gets index 0, and a later equal one pushes 0
        // again without a new row. The pointers in _rows stay valid because a std::map does not
        // move its keys as it grows.
        const auto [entry, isNew] = _lookup.try_emplace(std::move(row), uint32_t(_rows.size()));
        if (isNew) _rows.push_back(&entry->first);
        _indices.push_back(entry->second);
    }

    static void AddWeights(std::vector<float>& row, const Vertex& vertex, const Piece& piece) {
        const auto shares = (piece.skin ? piece.skin(vertex.position) : SkinWeights()).Strongest();
        if (shares[0].weight == 0) piece.origin.Fail("needs a \"bone\" throughout, as it is part of a skinned node");
        row[Weights] = 1;
        for (int i = 0; i < 4; ++i) row[Joints + i] = float(shares[i].bone);
        // The three lesser weights are rounded and the first takes the remainder, so the sum is
        // exactly 1. Shares of 0.5, 0.3 and 0.2 become 307 / 1024 and 205 / 1024 for the lesser
        // two, which leaves 512 / 1024 for the first.
        for (int i = 1; i < 4; ++i) row[Weights] -= row[Weights + i] = std::round(shares[i].weight * 1024) / 1024;
    }

    template <class Number>
    std::vector<Number> Gather(int column, int width) const {
        std::vector<Number> values;
        for (const auto* row : _rows) values.insert(values.end(), row->begin() + column, row->begin() + column + width);
        return values;
    }

    std::map<std::vector<float>, uint32_t> _lookup;
    std::vector<const std::vector<float>*> _rows;
    std::vector<uint32_t> _indices;
};

// The root's path is empty and adds no name, so a hand below an arm is "/Arm/Hand". The recursion
// relies on parents leading back to node 0.
std::string PathOf(const BuiltModel& model, int node) {
    return node == 0 ? "" : PathOf(model, model.nodes[node].parent) + "/" + model.nodes[node].name;
}

/// Levels may lack some nodes, so they are matched by path.
std::vector<const Piece*> PiecesAt(const BuiltModel& model, const std::string& path) {
    std::vector<const Piece*> pieces;
    for (const Piece& piece : model.pieces) {
        if (!piece.mesh.empty() && PathOf(model, piece.node) == path) pieces.push_back(&piece);
    }
    return pieces;
}

MeshLayout LayoutOf(const BuiltModel& model, std::span<const Piece* const> pieces, const Pose& pose) {
    // Vertices are in model space, so the inverse of the node's pose brings them into the node's
    // own.
    MeshLayout layout{Inverse(pose)};
    std::set<size_t> morphs;
    for (const Piece* piece : pieces) {
        layout.isSkinned |= bool(piece->skin);
        for (const Face& face : piece->mesh) {
            for (const Vertex& vertex : face) {
                layout.hasTints |= vertex.finish.tint > 0;
                // Each vertex must already hold one entry per blend shape of the model, as
                // AddMorphs arranges.
                for (size_t morph = 0; morph < model.morphs.size(); ++morph) {
                    if (Length(vertex.morphs[morph].position) > SmallestMorph) morphs.insert(morph);
                }
            }
        }
    }
    // The set yields ascending indices without repeats. The targets and their names both follow
    // this order.
    layout.morphs.assign(morphs.begin(), morphs.end());
    return layout;
}

// Keeps references into the levels and the skeleton, so these must outlive it. There must be at
// least one level.
class ModelWriter {
public:
    ModelWriter(std::span<const BuiltModel> levels, const Skeleton& skeleton)
        : _levels(levels), _nodes(levels[0].nodes), _bones(skeleton.Bones()), _joints(_bones.size()) {}

    std::string Run() { return _file.Finish(WriteNode(0, {})); }

private:
    static Data Described(const std::string& name, const Pose& local, const Data& children) {
        Data node;
        node.Set("name", name);
        const Quat q = Normalized(local.rotation);
        const Vec3 at = ToGltf(local.position) + 0.0f;
        if (!IsZero(at)) node.Set("translation", Data::Array({at.x, at.y, at.z}));
        // Mirroring X keeps a rotation's x and w and negates y and z. A quarter turn about Y, (0,
        // 0.707, 0, 0.707), becomes (0, -0.707, 0, 0.707).
        if (!Approximately(q, IdentityRotation)) node.Set("rotation", Data::Array({q.x, -q.y, -q.z, q.w}));
        return children.IsNull() ? node : node.Set("children", children);
    }

    int WriteBone(int index, Vec3 parentPosition) {
        const Vec3 position = _bones[index].position;
        Data children;
        for (int bone = 0; bone < std::ssize(_bones); ++bone) {
            if (_bones[bone].parent == index) children.Push(WriteBone(bone, position));
        }
        for (int node = 0; node < std::ssize(_nodes); ++node) {
            // A bone has a position but no rotation, so a node that hangs on it is placed relative
            // to that point alone.
            if (_nodes[node].bone == index) children.Push(WriteNode(node, {position}));
        }
        // Bone positions are in model space, so the parent's is subtracted to get the local
        // offset. The file index is remembered for WriteSkin.
        return _joints[index] =
                   _file.Add("nodes", Described(_bones[index].name, {position - parentPosition}, children));
    }

    void WriteSkin() {
        Data joints;
        std::vector<float> inverseBinds;
        for (size_t bone = 0; bone < _bones.size(); ++bone) {
            joints.Push(_joints[bone]);
            // As bones rest unrotated, undoing the rest pose is just a shift by the negated
            // position.
            const Mat4 matrix = Trs(-ToGltf(_bones[bone].position), IdentityRotation);
            // glTF stores matrices column by column: element 13 is matrix[3][1], the Y of the
            // translation.
            for (int i = 0; i < 16; ++i) inverseBinds.push_back(matrix[i / 4][i % 4]);
        }
        const int accessor = _file.AddFloats(inverseBinds, 16, GlbFile::Use::Other);
        _file.Add("skins", Data().Set("joints", joints).Set("inverseBindMatrices", accessor));
    }

    // Takes the parent's pose in model space and returns the node's index in the file.
    int WriteNode(int index, const Pose& parent) {
        const ModelNode& node = _nodes[index];
        const std::string path = PathOf(_levels[0], index);

        // A skinned mesh is placed by its bones alone.
        const bool isSkinned =
            std::ranges::any_of(PiecesAt(_levels[0], path), [](const Piece* p) { return bool(p->skin); });
        const Pose pose = isSkinned ? Pose() : node.pose;

        Data children;
        for (int bone = 0; index == 0 && bone < std::ssize(_bones); ++bone) {
            if (_bones[bone].parent < 0) children.Push(WriteBone(bone, {}));
        }
        // This runs after the loop above has filled _joints. It adds the one skin of the file,
        // which AttachMesh refers to as 0.
        if (index == 0 && !_bones.empty()) WriteSkin();
        for (int child = 1; child < std::ssize(_nodes); ++child) {
            // Nodes that hang on a bone are skipped, as WriteBone has already placed them under
            // it.
            if (_nodes[child].parent == index && _nodes[child].bone < 0) children.Push(WriteNode(child, pose));
        }
        const bool hasLevels = _levels.size() > 1 && !node.outline;
        for (size_t level = 0; hasLevels && level < _levels.size(); ++level) {
            // With several levels, the meshes go on children such as "Door_LOD0" and "Door_LOD1",
            // which sit at their parent's origin. A level with no pieces at this path gets no
            // child.
            Data entry = Described(fmt::format("{}_LOD{}", index == 0 ? "Mesh" : node.name, level), {}, {});
            if (AttachMesh(entry, _levels[level], path, pose)) children.Push(_file.Add("nodes", entry));
        }
        // Both poses are in model space, so the parent's inverse leaves the local one.
        Data entry = Described(node.name, Inverse(parent) * pose, children);
        // An outline node gets one bare mesh from the finest level, however many levels there are.
        if (!hasLevels) AttachMesh(entry, _levels[0], path, pose, node.outline);
        if (!node.extras.IsNull()) entry.Set("extras", node.extras);
        return _file.Add("nodes", entry);
    }

    bool AttachMesh(Data& node, const BuiltModel& model, const std::string& path, const Pose& pose, bool bare = false) {
        const auto pieces = PiecesAt(model, path);
        if (pieces.empty()) return false;
        MeshLayout layout = LayoutOf(model, pieces, pose);
        layout.isBare = bare;

        // One primitive per material, in order of the material's index in the file.
        std::map<int, Primitive> byMaterial;
        for (const Piece* piece : pieces) {
            Primitive& primitive = byMaterial[MaterialIndex(piece->style.material)];
            for (const Face& face : piece->mesh) {
                // Swapping the last two corners reverses the winding, to match the mirrored X.
                // Only three corners are read, hence the need for triangles.
                for (const int corner : {0, 2, 1}) primitive.AddCorner(face[corner], *piece, layout);
            }
        }
        Data mesh, primitives, names;
        for (auto& [material, primitive] : byMaterial)
            primitives.Push(primitive.Write(_file, layout).Set("material", material));
        mesh.Set("name", node["name"]).Set("primitives", primitives);
        for (const size_t morph : layout.morphs) names.Push(model.morphs[morph]);
        if (!names.IsNull()) mesh.Set("extras", Data().Set("targetNames", names));

        node.Set("mesh", _file.Add("meshes", mesh));
        if (layout.isSkinned) node.Set("skin", 0);
        return true;
    }

    int MaterialIndex(const MaterialRef& material) {
        const auto [entry, isNew] = _materials.try_emplace(material);
        if (isNew) {
            Data description;
            // The factor is written out because glTF takes a missing one as 1, fully metallic.
            description.Set("name", material.address).Set("pbrMetallicRoughness", Data().Set("metallicFactor", 0));
            Data extras;
            if (!material.texture.empty()) extras.Set("texture", material.texture);
            // Tinted vertices are white but for their shading, so the material carries the colours that they had.
            Data colors;
            for (const auto& tint : _levels[0].tints) colors.Set(tint.property, tint.color.ToHex());
            if (!colors.IsNull()) extras.Set("colors", colors);
            if (!extras.IsNull()) description.Set("extras", extras);
            // The entry was made with a placeholder above and gets its real index here, so later
            // pieces of the same material find it.
            entry->second = _file.Add("materials", description);
        }
        return entry->second;
    }

    std::span<const BuiltModel> _levels;
    const std::vector<ModelNode>& _nodes;
    const std::vector<Skeleton::Bone>& _bones;
    std::vector<int> _joints;
    std::map<MaterialRef, int> _materials;
    GlbFile _file;
};

}  // namespace

std::string WriteModel(std::span<const BuiltModel> levels, const Skeleton& skeleton) {
    return ModelWriter(levels, skeleton).Run();
}

}  // namespace bake

/*
 * Loads a glTF model and converts its nodes, meshes, materials and skins to the engine's types on
 * request. The constructor parses the file into _model, and the readers look things up in it by
 * index, throwing std::runtime_error for an index that does not exist. Everything spatial is
 * mirrored in x: vertices, morph offsets, node poses and bind poses, with the triangles' winding
 * turned to match, so a change to one must be made to all. For a mesh, ReadMeshParts gathers the
 * data and MakeMesh then builds the Mesh from it.
 */
#include "engine/render/model/GltfFile.h"

#include <tiny_gltf.h>

#include "engine/render/model/GltfAccessor.h"

namespace engine {
namespace {

// Serves directions and offsets as well as positions, and leaves w alone.
Vec4 Mirrored(Vec4 v) { return {-v.x, v.y, v.z, v.w}; }
Vec4 Unchanged(Vec4 v) { return v; }

// The mirror is its own inverse, so applying it on both sides makes the matrix take mirrored
// points to mirrored results. A move by (2, 0, 0) becomes one by (-2, 0, 0), while a plain scale
// stays as it is.
Mat4 Mirrored(const Mat4& matrix) {
    const Mat4 mirror = Trs({}, IdentityRotation, {-1, 1, 1});
    return mirror * matrix * mirror;
}

// Ties a glTF attribute name to the way it is stored. The conversion works on decoded floats,
// before they are packed into the descriptor's format.
struct Channel {
    const char* name;
    VertexAttributeDescriptor descriptor;
    Vec4 (*convert)(Vec4);
};

// Normals and weights in sixteen bits are finer than anything that a pixel shows (a step of a thirty-thousandth, and
// the shader divides the weights by their sum), and take 8 bytes a vertex each, here and on the device, where floats
// took 12 and 16. A normal has a fourth component, so that every attribute starts on four bytes. The second and third
// coordinates are a vertex's glow and gloss, of 0 to 1, and a character's colour slot, a small whole number, which
// half floats hold to a two-thousandth and exactly; the first are a texture's, kept whole for large pictures.
constexpr Channel Channels[] = {
    {"POSITION", {VertexAttribute::Position}, Mirrored},
    {"NORMAL", {VertexAttribute::Normal, VertexFormat::SNorm16, 4}, Mirrored},
    {"COLOR_0",
     {VertexAttribute::Color, VertexFormat::UNorm8, 4},
     [](Vec4 v) { return Color::FromLinear(v).ToVec4(); }},
    {"TEXCOORD_0",
     {VertexAttribute::TexCoord0, VertexFormat::Float32, 2},
     [](Vec4 v) { return Vec4(v.x, 1 - v.y, 0, 0); }},
    {"TEXCOORD_1", {VertexAttribute::TexCoord1, VertexFormat::Float16, 2}, Unchanged},
    {"TEXCOORD_2", {VertexAttribute::TexCoord2, VertexFormat::Float16, 2}, Unchanged},
    {"WEIGHTS_0", {VertexAttribute::BlendWeight, VertexFormat::UNorm16, 4, 1}, Unchanged},
    {"JOINTS_0", {VertexAttribute::BlendIndices, VertexFormat::UInt16, 4, 1}, Unchanged},
};

// All primitives of a mesh share one set of vertices, so a channel that any of them has is laid
// out for all. The order of Channels decides the offsets: with POSITION, NORMAL and TEXCOORD_0
// they are 0, 12 and 20, and the stride is 28.
VertexLayout LayoutOf(const tinygltf::Mesh& mesh) {
    VertexLayout layout;
    for (const Channel& channel : Channels) {
        const auto has = [&](const tinygltf::Primitive& primitive) {
            return primitive.attributes.contains(channel.name);
        };
        if (std::ranges::any_of(mesh.primitives, has)) layout.Add(channel.descriptor);
    }
    return layout;
}

// Numbers that the file leaves out keep the fallback's value: an emissive factor of three numbers
// keeps the alpha of 1 it was given.
Vec4 ToVec4(const std::vector<double>& numbers, Vec4 fallback) {
    for (int i = 0; i < Min(std::ssize(numbers), 4); ++i) fallback[i] = static_cast<float>(numbers[i]);
    return fallback;
}

Data ParseExtras(const std::string& text) { return text.empty() ? Data() : Data::Parse(text, "extras"); }

/// Leaves a picture's file as it is, to be decoded if a material needs it.
bool KeepEncoded(tinygltf::Image* image, int, std::string*, std::string*, int, int, const unsigned char* bytes,
                 int size, void*) {
    // The bytes are the loader's, so they are copied. Width, height and component count are not
    // set here and must not be relied on; ReadMaterial gets the picture by decoding these bytes.
    image->image.assign(bytes, bytes + size);
    return true;
}

}  // namespace

GltfFile::GltfFile(const std::filesystem::path& path) : _model(std::make_unique<tinygltf::Model>()) {
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(KeepEncoded, nullptr);
    // ParseExtras works on this stored text. Without it, node extras, shape names and the
    // materials' own colours and texture addresses would be missing.
    loader.SetStoreOriginalJSONForExtrasAndExtensions(true);
    std::string error;
    std::string warning;
    const bool loaded = path.extension() == ".glb" ? loader.LoadBinaryFromFile(_model.get(), &error, &warning, path)
                                                   : loader.LoadASCIIFromFile(_model.get(), &error, &warning, path);
    if (!loaded) throw std::runtime_error("damaged model: " + error);
    // A file lists an extension as required when it can't be read properly without it, so any such
    // entry is refused. Extensions that are merely used do not matter here.
    if (!_model->extensionsRequired.empty()) {
        throw std::runtime_error("it needs the extension " + _model->extensionsRequired.front());
    }
}

// Defined here because the unique_ptr needs the complete tinygltf::Model to delete it.
GltfFile::~GltfFile() = default;

int GltfFile::NodeCount() const { return static_cast<int>(_model->nodes.size()); }

std::vector<int> GltfFile::RootNodes() const {
    // The default scene is -1 when the file names none, and the first scene is taken then. A file
    // without scenes throws.
    return GltfElement(_model->scenes, Max(_model->defaultScene, 0), "scene").nodes;
}

// Children, mesh and skin remain indices into the file's lists, with -1 for no mesh or no skin.
// The pose comes from a matrix if the node has one, and otherwise from its separate translation,
// rotation and scale.
GltfFile::Node GltfFile::ReadNode(int index) const {
    const tinygltf::Node& source = GltfElement(_model->nodes, index, "node");
    Node node{.name = source.name,
              .children = source.children,
              .mesh = source.mesh,
              .skin = source.skin,
              .extras = ParseExtras(source.extras_json_string)};
    if (source.matrix.size() == 16) {
        Mat4 matrix;
        // The file lists matrices column by column, as Mat4 is indexed: number 12 goes to column
        // 3, row 0, the x of the translation.
        for (int i = 0; i < 16; ++i) matrix[i / 4][i % 4] = static_cast<float>(source.matrix[i]);
        // Mirroring comes before the matrix is taken apart, so that position, rotation and scale
        // all describe the mirrored one.
        matrix = Mirrored(matrix);
        node.pose = {PositionOf(matrix), RotationOf(matrix)};
        node.scale = ScaleOf(matrix);
    } else {
        const Vec4 q = ToVec4(source.rotation, {0, 0, 0, 1});
        // Mirroring x reverses turns about y and z and keeps those about x, hence the two changed
        // signs: a quarter turn about y, (0, 0.707, 0, 0.707), becomes (0, -0.707, 0, 0.707).
        node.pose = {Mirrored(ToVec4(source.translation, {})), QuatXyzw(q.x, -q.y, -q.z, q.w)};
        node.scale = ToVec4(source.scale, Vec4(1));
    }
    return node;
}

int GltfFile::MeshCount() const { return static_cast<int>(_model->meshes.size()); }

// Counts all vertices first, so that they are allocated once, then appends the primitives one
// after another. With primitives of 100 and 50 vertices, the second starts at vertex 100. Each
// primitive becomes one sub-mesh, in file order.
GltfFile::MeshParts GltfFile::ReadMeshParts(int index) const {
    const tinygltf::Mesh& source = GltfElement(_model->meshes, index, "mesh");
    size_t vertexCount = 0;
    for (const tinygltf::Primitive& primitive : source.primitives) vertexCount += VertexCountOf(primitive);

    MeshParts parts;
    MeshData& data = parts.data;
    data.AllocateVertices(LayoutOf(source), static_cast<int>(vertexCount));
    std::vector<uint32_t> indices;
    std::vector<SubMesh> subMeshes;
    int firstVertex = 0;
    for (const tinygltf::Primitive& primitive : source.primitives) {
        // Taken before ReadIndices appends to the list, so the difference afterwards is this
        // primitive's own number of indices.
        const auto firstIndex = static_cast<int>(indices.size());
        ReadVertices(primitive, firstVertex, data);
        ReadIndices(primitive, firstVertex, indices);
        ReadShapes(primitive, firstVertex, parts.moved);
        subMeshes.push_back({firstIndex, static_cast<int>(indices.size()) - firstIndex});
        firstVertex += static_cast<int>(VertexCountOf(primitive));
    }
    data.SetIndices(indices);
    data.subMeshes = std::move(subMeshes);
    // Only when no primitive brings normals; the triangles and sub-meshes are in place by then.
    if (!data.layout.Has(VertexAttribute::Normal)) data.RecalculateNormals();
    return parts;
}

// The index must be the one that the parts were read with, since the shapes' names come from that
// mesh's extras. A shape without a name there is called by its number, such as "2".
Mesh GltfFile::MakeMesh(int index, MeshParts parts) const {
    const Data names = ParseExtras(GltfElement(_model->meshes, index, "mesh").extras_json_string)["targetNames"];
    std::vector<BlendShape> shapes;
    shapes.reserve(parts.moved.size());
    for (size_t i = 0; i < parts.moved.size(); ++i) {
        shapes.emplace_back(i < names.Size() ? names[i].String() : std::to_string(i), parts.moved[i]);
    }
    Mesh mesh(std::move(parts.data));
    mesh.SetBlendShapes(std::move(shapes));
    return mesh;
}

// One entry for each primitive, in the order of the sub-meshes of ReadMeshParts. A primitive
// without a material gives -1, which ReadMaterial would refuse, so callers have to look for it.
std::vector<int> GltfFile::MaterialsOf(int mesh) const {
    std::vector<int> materials;
    for (const tinygltf::Primitive& primitive : GltfElement(_model->meshes, mesh, "mesh").primitives) {
        materials.push_back(primitive.material);
    }
    return materials;
}

// Combines the standard glTF values with two optional entries in the extras, an address for a
// texture and a set of named colours. The picture is decoded anew on each call.
GltfFile::Surface GltfFile::ReadMaterial(int index) const {
    const tinygltf::Material& source = GltfElement(_model->materials, index, "material");
    Surface surface{.name = source.name,
                    .color = Color::FromLinear(ToVec4(source.pbrMetallicRoughness.baseColorFactor, Vec4(1))),
                    .emission = Color::FromLinear(ToVec4(source.emissiveFactor, {0, 0, 0, 1})),
                    .blended = source.alphaMode == "BLEND",
                    .doubleSided = source.doubleSided};
    if (const Data extras = ParseExtras(source.extras_json_string); extras.IsObject()) {
        if (extras.Has("texture")) surface.textureAddress = extras["texture"].String();
        if (extras.Has("colors")) {
            for (const auto& member : extras["colors"].Members()) {
                const std::optional<Color> color = Color::FromHex(member.value.String());
                // Fail has to end the call here, as the next line reads the optional.
                if (!color) member.value.Fail("expected a colour such as \"#c08060\"");
                surface.colors.emplace_back(member.key, *color);
            }
        }
    }
    // The cutoff counts only in MASK mode; in the others the surface keeps its default.
    if (source.alphaMode == "MASK") surface.cutoff = static_cast<float>(source.alphaCutoff);
    // A material refers to a texture, and that to an image, so two lookups are needed. An index of
    // -1 means there is no texture.
    if (const int texture = source.pbrMetallicRoughness.baseColorTexture.index; texture >= 0) {
        const int image = GltfElement(_model->textures, texture, "texture").source;
        surface.picture = Bitmap::Decode(std::as_bytes(std::span(GltfElement(_model->images, image, "image").image)));
    }
    return surface;
}

// These are node indices. Their order matters, because a vertex's JOINTS_0 values are positions in
// this list.
std::vector<int> GltfFile::JointsOf(int skin) const { return GltfElement(_model->skins, skin, "skin").joints; }

std::vector<Mat4> GltfFile::BindPosesOf(int skin) const {
    const tinygltf::Skin& source = GltfElement(_model->skins, skin, "skin");
    std::vector<Mat4> poses(source.joints.size(), Mat4(1));
    // A skin may leave the matrices out, and each joint then has the identity.
    if (source.inverseBindMatrices < 0) return poses;
    const std::vector<Vec4> columns = ReadGltfAccessor(*_model, source.inverseBindMatrices);
    // Each matrix arrives as four columns, so 20 joints need 80 values; more than that are
    // ignored.
    if (columns.size() < poses.size() * 4) throw std::runtime_error("a skin has fewer bind poses than joints");
    for (size_t i = 0; i < poses.size(); ++i) {
        poses[i] = Mirrored(Mat4(columns[i * 4], columns[i * 4 + 1], columns[i * 4 + 2], columns[i * 4 + 3]));
    }
    return poses;
}

// Fills only the range of vertices that belongs to this primitive, starting at firstVertex. Space
// for the channels must have been laid out before.
void GltfFile::ReadVertices(const tinygltf::Primitive& primitive, int firstVertex, MeshData& data) const {
    const size_t count = VertexCountOf(primitive);
    for (const Channel& channel : Channels) {
        const VertexAttribute attribute = channel.descriptor.attribute;
        const bool isColor = attribute == VertexAttribute::Color;
        const auto found = primitive.attributes.find(channel.name);
        const bool present = found != primitive.attributes.end();
        // A primitive without colours still gets white ones if another primitive of the mesh has
        // them, since they share a layout. Other absent channels are left as they were allocated.
        if (!present && !(isColor && data.layout.Has(attribute))) continue;

        std::vector<Vec4> values = present ? ReadGltfAccessor(*_model, found->second) : std::vector(count, Vec4(1));
        // A longer list would run on into the next primitive's vertices.
        if (values.size() != count)
            throw std::runtime_error(fmt::format("{} differs in length from POSITION", channel.name));
        // Colours of three components decode with w = 0, which would make them fully transparent,
        // so alpha is set to 1 before the conversion. The accessor's index was already checked
        // when its values were read.
        const bool lacksAlpha = isColor && present && _model->accessors[found->second].type == TINYGLTF_TYPE_VEC3;
        for (int vertex = firstVertex; Vec4 & value : values) {
            if (lacksAlpha) value.w = 1;
            data.Set(attribute, vertex++, channel.convert(value));
        }
    }
}

// Appends the triangles with their indices moved on by firstVertex, because the file counts from 0
// in each primitive. Without an index list, each three vertices in a row form a triangle.
void GltfFile::ReadIndices(const tinygltf::Primitive& primitive, int firstVertex,
                           std::vector<uint32_t>& indices) const {
    if (primitive.mode != TINYGLTF_MODE_TRIANGLES) throw std::runtime_error("only lists of triangles can be drawn");
    const size_t vertexCount = VertexCountOf(primitive);
    const bool indexed = primitive.indices >= 0;
    const std::vector<Vec4> listed = indexed ? ReadGltfAccessor(*_model, primitive.indices) : std::vector<Vec4>();
    // One or two corners left over at the end are dropped: 7 indices give two triangles. Adding to
    // first, rather than subtracting from the size, keeps an empty list from wrapping around.
    for (size_t first = 0; first + 2 < (indexed ? listed.size() : vertexCount); first += 3) {
        // Mirroring turns a triangle's face round, and swapping its last two corners turns it
        // back. With firstVertex 100, the corners 4, 5, 6 become 104, 106, 105.
        for (const size_t corner : {first, first + 2, first + 1}) {
            const float vertex = indexed ? listed[corner].x : static_cast<float>(corner);
            // Compared before firstVertex is added, so that an index can't reach into another
            // primitive. VertexCountOf allows far fewer vertices than a float can count exactly.
            if (!(vertex >= 0 && vertex < vertexCount)) throw std::runtime_error("a triangle names a missing vertex");
            indices.push_back(firstVertex + static_cast<uint32_t>(vertex));
        }
    }
}

// Adds this primitive's offsets to the lists that all primitives of the mesh share, one for each
// shape. Calls in order of firstVertex keep each list sorted by vertex.
void GltfFile::ReadShapes(const tinygltf::Primitive& primitive, int firstVertex,
                          std::vector<std::vector<BlendShape::Delta>>& shapes) const {
    const size_t count = VertexCountOf(primitive);
    // Only ever grows, so a primitive with fewer targets doesn't cut off shapes that an earlier
    // one filled.
    shapes.resize(Max(shapes.size(), primitive.targets.size()));
    for (size_t shape = 0; shape < primitive.targets.size(); ++shape) {
        const auto read = [&, &target = primitive.targets[shape]](const char* name) {
            // A target may move positions alone or normals alone, and the absent half counts as
            // zeros.
            std::vector<Vec4> values =
                target.contains(name) ? ReadGltfAccessor(*_model, target.at(name)) : std::vector<Vec4>(count);
            if (values.size() != count) throw std::runtime_error("a morph target differs in length from its mesh");
            return values;
        };
        const std::vector<Vec4> positions = read("POSITION");
        const std::vector<Vec4> normals = read("NORMAL");
        for (uint32_t i = 0; i < count; ++i) {
            const BlendShape::Delta delta{firstVertex + i, Mirrored(positions[i]), Mirrored(normals[i])};
            // Vertices that a shape leaves in place are not stored: one that moves 40 of 5000
            // keeps 40 entries.
            if (!IsZero(delta.position) || !IsZero(delta.normal)) shapes[shape].push_back(delta);
        }
    }
}

// The count of the POSITION accessor stands for the whole primitive, and the other readers measure
// against it. It is only what the file claims, and ReadMeshParts allocates by it before any data
// is read, so it is limited to 4194304 here.
size_t GltfFile::VertexCountOf(const tinygltf::Primitive& primitive) const {
    constexpr size_t MostVertices = 1 << 22;
    const auto positions = primitive.attributes.find("POSITION");
    if (positions == primitive.attributes.end()) throw std::runtime_error("a mesh has no positions");
    const size_t count = GltfElement(_model->accessors, positions->second, "accessor").count;
    if (count > MostVertices) throw std::runtime_error(fmt::format("a mesh claims {} vertices", count));
    return count;
}

}  // namespace engine

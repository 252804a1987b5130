/*
 * Reads a binary glTF file and turns its triangles into one `CollisionMesh`. `Load` either walks
 * the node tree of a scene, multiplying matrices on the way down, or takes the mesh of one named
 * node. Each primitive is appended to shared point, index and texture coordinate lists, which
 * `Finish` moves into the mesh. Bad content surfaces as a `std::logic_error` on the way, and
 * `Load` rethrows it as a `ContentError` that names the address.
 */
#include <tiny_gltf.h>

#include "engine/assets/AssetAddress.h"
#include "engine/physics/CollisionMesh.h"

namespace engine {
namespace {

/// Gathers triangles from a glTF model, mirrored in X for our left-handed world. Throws at anything out of range.
class TriangleReader {
public:
    explicit TriangleReader(const tinygltf::Model& model) : _model(model) {}

    void AddMesh(int mesh, const Mat4& matrix) {
        for (const tinygltf::Primitive& primitive : _model.meshes.at(mesh).primitives) {
            // Strips, fans, lines and points are passed over without an error.
            if (primitive.mode == TINYGLTF_MODE_TRIANGLES) AddPrimitive(primitive, matrix);
        }
    }

    void AddTree(int index, const Mat4& parent, size_t depth = 0) {
        // A path that repeats no node is at most as long as the node list: with 3 nodes the depth
        // stays at 2 or less. Without this check a loop would recurse until the stack ran out.
        if (depth > _model.nodes.size()) throw std::invalid_argument("its nodes form a loop");
        const tinygltf::Node& node = _model.nodes.at(index);
        const Mat4 matrix = parent * LocalMatrix(node);
        if (node.mesh >= 0) AddMesh(node.mesh, matrix);
        for (const int child : node.children) AddTree(child, matrix, depth + 1);
    }

    std::shared_ptr<CollisionMesh> Finish() {
        // Pads with zeros for primitives after the last one that had texture coordinates. If none
        // had any, the list stays empty, which the mesh takes as having none.
        if (!_uvs.empty()) _uvs.resize(_points.size());
        return std::make_shared<CollisionMesh>(std::move(_points), std::move(_indices), std::move(_uvs));
    }

private:
    static Mat4 LocalMatrix(const tinygltf::Node& node) {
        Mat4 matrix(1);
        if (node.matrix.size() == 16) {
            // Both glTF and glm store columns first, so elements 12 to 14 land in column 3, the
            // translation.
            for (int i = 0; i < 16; ++i) matrix[i / 4][i % 4] = static_cast<float>(node.matrix[i]);
            return matrix;
        }
        const auto &t = node.translation, &r = node.rotation, &s = node.scale;
        return Trs(t.size() == 3 ? Vec3(t[0], t[1], t[2]) : Vector::Zero,
                   r.size() == 4 ? QuatXyzw(r[0], r[1], r[2], r[3]) : IdentityRotation,
                   s.size() == 3 ? Vec3(s[0], s[1], s[2]) : Vector::One);
    }

    /// An element that is shorter than `T` fills its low bytes, which widens an index.
    template <class T>
    std::vector<T> Read(int index) const {
        const tinygltf::Accessor& accessor = _model.accessors.at(index);
        const tinygltf::BufferView& view = _model.bufferViews.at(accessor.bufferView);
        const std::vector<unsigned char>& bytes = _model.buffers.at(view.buffer).data;
        const size_t size =
            tinygltf::GetComponentSizeInBytes(accessor.componentType) * tinygltf::GetNumComponentsInType(accessor.type);
        const bool isFloat = accessor.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT;
        // Indices may be of any whole-number type that fits into `T`, while vectors must be floats
        // of exactly the right size.
        if (std::is_integral_v<T> ? isFloat || size > sizeof(T) : !isFloat || size != sizeof(T)) {
            throw std::invalid_argument("an accessor has an unexpected type");
        }
        // A stride of zero means that the elements lie tightly packed.
        const size_t stride = view.byteStride != 0 ? view.byteStride : size;

        std::vector<T> values;
        for (size_t i = 0, at = view.byteOffset + accessor.byteOffset; i < accessor.count; ++i, at += stride) {
            // The offset is compared first, since the unsigned subtraction would wrap around if it
            // lay past the end.
            if (at > bytes.size() || size > bytes.size() - at)
                throw std::invalid_argument("an accessor overruns its buffer");
            // The new element starts at zero, so the bytes that a short index leaves alone stay
            // zero: the two bytes 5 and 1 read as 5 + 256 = 261.
            std::memcpy(static_cast<void*>(&values.emplace_back()), &bytes[at], size);
        }
        return values;
    }

    void AddPrimitive(const tinygltf::Primitive& primitive, const Mat4& matrix) {
        const auto first = static_cast<uint32_t>(_points.size());
        for (const Vec3& point : Read<Vec3>(primitive.attributes.at("POSITION"))) {
            _points.push_back(TransformPoint(matrix, point) * Vec3(-1, 1, 1));
        }
        if (const auto uvs = primitive.attributes.find("TEXCOORD_0"); uvs != primitive.attributes.end()) {
            // Fills the gap left by earlier primitives without texture coordinates. After 4 such
            // points the list grows to 4 here, and the next coordinate belongs to point 4.
            _uvs.resize(first);
            for (const Vec2& uv : Read<Vec2>(uvs->second)) _uvs.emplace_back(uv.x, 1 - uv.y);
        }

        std::vector<uint32_t> indices(_points.size() - first);
        // A primitive without indices uses its points in order, three to a triangle.
        std::iota(indices.begin(), indices.end(), 0);
        if (primitive.indices >= 0) indices = Read<uint32_t>(primitive.indices);
        // Fronts are counterclockwise in glTF but clockwise here, so 0, 1, 2 becomes 0, 2, 1. A
        // matrix that mirrors has already turned the winding round, and its triangles stay as they
        // are.
        const bool flips = glm::determinant(matrix) > 0;
        // Leftover indices are dropped: 7 of them make two triangles. Adding to `i` rather than
        // subtracting from the size keeps an empty list from wrapping around.
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            if (flips) std::swap(indices[i + 1], indices[i + 2]);
            for (size_t corner = i; corner < i + 3; ++corner) _indices.push_back(first + indices[corner]);
        }
    }

    const tinygltf::Model& _model;
    std::vector<Vec3> _points;
    std::vector<uint32_t> _indices;
    std::vector<Vec2> _uvs;
};

tinygltf::Model LoadWithoutImages(const std::filesystem::path& file) {
    tinygltf::TinyGLTF loader;
    // Reports success without decoding, as collision needs no pixels.
    loader.SetImageLoader([](tinygltf::Image*, int, std::string*, std::string*, int, int, const unsigned char*, int,
                             void*) { return true; },
                          nullptr);
    tinygltf::Model model;
    std::string error, warning;
    if (!loader.LoadBinaryFromFile(&model, &error, &warning, file.string())) throw std::invalid_argument(error);
    return model;
}

}  // namespace

std::shared_ptr<CollisionMesh> CollisionMesh::Load(const AssetAddress& address) {
    try {
        const tinygltf::Model model = LoadWithoutImages(address.Locate({".glb"}));
        TriangleReader reader(model);
        if (address.part.empty()) {
            // The default scene is -1 when the file names none; the first one then serves. A file
            // without scenes throws from `at`.
            for (const int root : model.scenes.at(Max(model.defaultScene, 0)).nodes) reader.AddTree(root, Mat4(1));
        } else {
            const auto node = std::ranges::find(model.nodes, address.part, &tinygltf::Node::name);
            if (node == model.nodes.end() || node->mesh < 0)
                throw std::invalid_argument("no node of that name has a mesh");
            reader.AddMesh(node->mesh, Mat4(1));
        }
        return reader.Finish();
    } catch (const std::logic_error& fault) {
        // `std::logic_error` covers the refusals thrown above, those of the mesh constructor, and
        // the `std::out_of_range` of each failed `at`.
        throw ContentError(fmt::format("{}: {}", address.ToString(), fault.what()));
    }
}

}  // namespace engine

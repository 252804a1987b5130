/*
 * Moves triangle meshes between a glTF model and the simplifier's own form. ReadPrimitives unpacks
 * each triangle primitive into a SimplifierMesh and notes its place, and ReplacePrimitive writes a
 * mesh back to such a place through a Writer. Writing only adds buffers, views and accessors, so
 * the replaced data stays in the model until Compact drops whatever is no longer referred to and
 * packs the rest into one buffer. Compact renumbers accessors and views, so indices of either kept
 * from before it are void, while the places in GltfPrimitive still hold.
 */
#include "simplify/GltfMeshes.h"

#include <cstring>
#include <map>
#include <set>

#include <tiny_gltf.h>

#include "engine/render/model/GltfAccessor.h"

namespace simplify {
namespace {

using engine::ReadGltfAccessor;

// The glTF number for a primitive made of separate triangles.
constexpr int Triangles = 4;

// Values are read as Vec4 whatever their width in the file, so the true count has to come from the
// accessor's type: 2 for a VEC2, 3 for a VEC3.
int ComponentsOf(const tinygltf::Model& model, int accessor) {
    return tinygltf::GetNumComponentsInType(engine::GltfElement(model.accessors, accessor, "accessor").type);
}

std::vector<Vec3> ToVec3(const std::vector<Vec4>& values) { return {values.begin(), values.end()}; }

// Reads the attribute if the primitive has it, and checks that it has a value for every vertex.
std::vector<Vec4> Attribute(const tinygltf::Model& model, const std::map<std::string, int>& attributes,
                            const std::string& name, size_t vertices) {
    // A missing attribute gives an empty list, which the mesh and ReplacePrimitive take to mean
    // that it has none. One with the wrong length throws, because the arrays of a mesh are matched
    // by vertex index.
    const auto found = attributes.find(name);
    if (found == attributes.end()) return {};
    std::vector<Vec4> values = ReadGltfAccessor(model, found->second);
    if (values.size() != vertices) throw std::runtime_error(fmt::format("{} has another length than POSITION", name));
    return values;
}

// Always returns count names. Where the list is absent, too short or holds something other than a
// string, the target is named by its index, so the third becomes Shape2.
std::vector<std::string> TargetNames(const tinygltf::Mesh& mesh, size_t count) {
    std::vector<std::string> names;
    const tinygltf::Value& list = mesh.extras.Get("targetNames");
    for (size_t i = 0; i < count; ++i) {
        const bool named = list.IsArray() && i < list.ArrayLen() && list.Get(static_cast<int>(i)).IsString();
        names.push_back(named ? list.Get(static_cast<int>(i)).Get<std::string>() : fmt::format("Shape{}", i));
    }
    return names;
}

// POSITION is the one attribute that must be there, and its length sets the number of vertices
// that the others are checked against. The result has a single submesh.
SimplifierMesh ReadPrimitive(const tinygltf::Model& model, const tinygltf::Mesh& source,
                             const tinygltf::Primitive& primitive, const std::string& name) {
    SimplifierMesh mesh;
    mesh.name = name;
    const auto& attributes = primitive.attributes;
    if (!attributes.contains("POSITION")) throw std::runtime_error(fmt::format("{} has no POSITION", name));
    mesh.positions = ToVec3(ReadGltfAccessor(model, attributes.at("POSITION")));
    const size_t vertices = mesh.positions.size();
    mesh.normals = ToVec3(Attribute(model, attributes, "NORMAL", vertices));
    mesh.tangents = Attribute(model, attributes, "TANGENT", vertices);
    for (int channel = 0; channel < SimplifierMesh::UvChannels; ++channel) {
        const std::string key = fmt::format("TEXCOORD_{}", channel);
        mesh.uvs[channel] = Attribute(model, attributes, key, vertices);
        // The width in the file is noted because the Vec4 values no longer show it, and
        // ReplacePrimitive needs it to write the channel back.
        if (!mesh.uvs[channel].empty()) mesh.uvDimensions[channel] = ComponentsOf(model, attributes.at(key));
    }
    mesh.colors = Attribute(model, attributes, "COLOR_0", vertices);
    if (!mesh.colors.empty()) {
        const tinygltf::Accessor& colors = model.accessors[attributes.at("COLOR_0")];
        // Remembered so that ReplacePrimitive can write the colours back as bytes instead of
        // floats.
        mesh.colorsAre8Bit = colors.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
        // Colours without alpha are made opaque, since ReplacePrimitive writes four components.
        if (colors.type == TINYGLTF_TYPE_VEC3) {
            for (Vec4& color : mesh.colors) color.w = 1;
        }
    }
    const std::vector<Vec4> joints = Attribute(model, attributes, "JOINTS_0", vertices);
    const std::vector<Vec4> weights = Attribute(model, attributes, "WEIGHTS_0", vertices);
    // Bones count only if both attributes are there. Attribute has already checked each length, so
    // the sizes differ here only when the weights are missing.
    if (!joints.empty() && joints.size() == weights.size()) {
        for (size_t i = 0; i < vertices; ++i) mesh.boneWeights.push_back({joints[i], weights[i]});
    }
    const std::vector<std::string> names = TargetNames(source, primitive.targets.size());
    for (size_t target = 0; target < primitive.targets.size(); ++target) {
        BlendShapeFrame frame;
        const auto& deltas = primitive.targets[target];
        // The deltas of a target are matched to the vertices by index too, so the same length
        // check applies. Normals and tangents may be absent and are then left empty.
        frame.positions = ToVec3(Attribute(model, deltas, "POSITION", vertices));
        frame.normals = ToVec3(Attribute(model, deltas, "NORMAL", vertices));
        frame.tangents = ToVec3(Attribute(model, deltas, "TANGENT", vertices));
        mesh.blendShapes.push_back({names[target], {std::move(frame)}});
    }
    std::vector<uint32_t> indices;
    // A primitive without indices uses its vertices in order, three to a triangle, so 0, 1, 2 and
    // so on stand in for them.
    if (primitive.indices >= 0) {
        for (const Vec4& index : ReadGltfAccessor(model, primitive.indices)) indices.push_back(uint32_t(index.x));
    } else {
        for (uint32_t i = 0; i < vertices; ++i) indices.push_back(i);
    }
    mesh.subMeshes = {std::move(indices)};
    mesh.RecalculateBounds();
    return mesh;
}

/// Appends values to the file's last buffer and returns the accessor.
class Writer {
public:
    // Opens an empty buffer of its own at the end of the model, so the data that is already there
    // keeps its offsets. The buffer is kept by index, as a pointer into the vector would not
    // survive its growth.
    explicit Writer(tinygltf::Model& model) : _model(model) {
        _model.buffers.emplace_back();
        _buffer = static_cast<int>(_model.buffers.size()) - 1;
    }

    // Packs the first components of each value tightly, so two components take 8 bytes a vertex.
    // The copy relies on the four floats of a Vec4 lying side by side.
    int Floats(std::span<const Vec4> values, int components, int target, bool withRange = false) {
        std::vector<float> flat;
        for (const Vec4& value : values) flat.insert(flat.end(), &value.x, &value.x + components);
        const int accessor = Add(std::as_bytes(std::span(flat)), values.size(), components, target,
                                 TINYGLTF_COMPONENT_TYPE_FLOAT, false);
        // glTF demands the smallest and largest values for POSITION accessors. They are found over
        // all four components, but only those that are written are stored.
        if (withRange && !values.empty()) {
            Vec4 low = values[0], high = values[0];
            for (const Vec4& value : values) {
                for (int i = 0; i < 4; ++i) low[i] = std::min(low[i], value[i]), high[i] = std::max(high[i], value[i]);
            }
            _model.accessors[accessor].minValues.assign(&low.x, &low.x + components);
            _model.accessors[accessor].maxValues.assign(&high.x, &high.x + components);
        }
        return accessor;
    }

    int Bytes(std::span<const Vec4> values, bool normalized) {
        std::vector<uint8_t> bytes;
        for (const Vec4& value : values) {
            for (int i = 0; i < 4; ++i) {
                // Normalized values are spread over the whole byte, so 0.2 becomes 51. Others,
                // such as joint numbers, keep their value, so 12 stays 12.
                const float scaled = normalized ? engine::Clamp01(value[i]) * 255.0f : value[i];
                bytes.push_back(static_cast<uint8_t>(engine::Clamp(engine::Round(scaled), 0.0f, 255.0f)));
            }
        }
        return Add(std::as_bytes(std::span(bytes)), values.size(), 4, TINYGLTF_TARGET_ARRAY_BUFFER,
                   TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, normalized);
    }

    int Indices(const std::vector<uint32_t>& indices, bool wide) {
        if (wide) {
            return Add(std::as_bytes(std::span(indices)), indices.size(), 1, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER,
                       TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, false);
        }
        // Each index is cast to 16 bits here, so the caller has to ask for wide ones as soon as a
        // vertex number exceeds 65535.
        const std::vector<uint16_t> narrow(indices.begin(), indices.end());
        return Add(std::as_bytes(std::span(narrow)), indices.size(), 1, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER,
                   TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, false);
    }

private:
    // Appends the bytes with a view of their own and an accessor that covers the whole view. The
    // count is in elements, not in bytes or single numbers: 10 positions have a count of 10 and
    // take 120 bytes.
    int Add(std::span<const std::byte> bytes, size_t count, int components, int target, int componentType,
            bool normalized) {
        std::vector<unsigned char>& data = _model.buffers[_buffer].data;
        // Each view starts at a multiple of 4, as glTF's alignment rules ask of floats and vertex
        // data. After 10 bytes, two of padding bring the start to 12. The offset is taken only
        // after this, and the padding belongs to no view.
        data.resize((data.size() + 3) / 4 * 4);
        tinygltf::BufferView view;
        view.buffer = _buffer;
        view.byteOffset = data.size();
        view.byteLength = bytes.size();
        view.target = target;
        data.insert(data.end(), reinterpret_cast<const unsigned char*>(bytes.data()),
                    reinterpret_cast<const unsigned char*>(bytes.data()) + bytes.size());
        _model.bufferViews.push_back(view);

        tinygltf::Accessor accessor;
        accessor.bufferView = static_cast<int>(_model.bufferViews.size()) - 1;
        accessor.count = count;
        accessor.componentType = componentType;
        accessor.normalized = normalized;
        // The type must agree with the number of components that the bytes were packed with, or
        // readers would step through them wrongly.
        accessor.type = components == 1   ? TINYGLTF_TYPE_SCALAR
                        : components == 2 ? TINYGLTF_TYPE_VEC2
                        : components == 3 ? TINYGLTF_TYPE_VEC3
                                          : TINYGLTF_TYPE_VEC4;
        _model.accessors.push_back(accessor);
        return static_cast<int>(_model.accessors.size()) - 1;
    }

    tinygltf::Model& _model;
    int _buffer = 0;
};

// The w of 0 is only filler to suit Floats, which is asked for three components wherever this is
// used.
std::vector<Vec4> ToVec4(const std::vector<Vec3>& values) {
    std::vector<Vec4> result;
    for (const Vec3& value : values) result.emplace_back(value, 0);
    return result;
}

}  // namespace

std::vector<GltfPrimitive> ReadPrimitives(const tinygltf::Model& model) {
    std::vector<GltfPrimitive> primitives;
    for (int m = 0; m < std::ssize(model.meshes); ++m) {
        const tinygltf::Mesh& mesh = model.meshes[m];
        for (int p = 0; p < std::ssize(mesh.primitives); ++p) {
            const tinygltf::Primitive& primitive = mesh.primitives[p];
            // Points, lines, strips and fans are passed over, while -1 is taken as triangles, the
            // mode that glTF assumes when none is given. The index p still counts those passed
            // over, so it fits the model's own list.
            if (primitive.mode != Triangles && primitive.mode != -1) continue;
            // A mesh called Chair keeps its name if it has one primitive, and gives Chair_0 and
            // Chair_1 if it has two.
            const std::string name = mesh.primitives.size() > 1 ? fmt::format("{}_{}", mesh.name, p) : mesh.name;
            primitives.push_back({m, p, ReadPrimitive(model, mesh, primitive, name)});
        }
    }
    return primitives;
}

// The place must come from the same model, and at() throws if it is out of range. Only the
// geometry is exchanged, so the primitive keeps its material.
void ReplacePrimitive(tinygltf::Model& model, const GltfPrimitive& where, const SimplifierMesh& mesh) {
    Writer writer(model);
    // This reference stays valid while the writer works, because the writer adds to buffers, views
    // and accessors but never to the meshes.
    tinygltf::Primitive& primitive = model.meshes.at(where.mesh).primitives.at(where.primitive);
    std::map<std::string, int> attributes;
    attributes["POSITION"] = writer.Floats(ToVec4(mesh.positions), 3, TINYGLTF_TARGET_ARRAY_BUFFER, true);
    if (!mesh.normals.empty()) attributes["NORMAL"] = writer.Floats(ToVec4(mesh.normals), 3, 34962);
    if (!mesh.tangents.empty()) attributes["TANGENT"] = writer.Floats(mesh.tangents, 4, 34962);
    for (int channel = 0; channel < SimplifierMesh::UvChannels; ++channel) {
        if (mesh.uvs[channel].empty()) continue;
        // The channel keeps the width that was read from the file, held to between 2 and 4
        // components.
        attributes[fmt::format("TEXCOORD_{}", channel)] =
            writer.Floats(mesh.uvs[channel], engine::Clamp(mesh.uvDimensions[channel], 2, 4), 34962);
    }
    if (!mesh.colors.empty()) {
        attributes["COLOR_0"] =
            mesh.colorsAre8Bit ? writer.Bytes(mesh.colors, true) : writer.Floats(mesh.colors, 4, 34962);
    }
    if (!mesh.boneWeights.empty()) {
        std::vector<Vec4> joints, weights;
        // Bones and weights are split into two lists in the same order, since glTF keeps them as
        // separate attributes that are matched by vertex.
        for (const BoneWeight& weight : mesh.boneWeights)
            joints.push_back(weight.bones), weights.push_back(weight.weights);
        attributes["JOINTS_0"] = writer.Bytes(joints, false);
        attributes["WEIGHTS_0"] = writer.Floats(weights, 4, 34962);
    }
    // The whole map is replaced. An attribute left from before would still have the old number of
    // vertices, and all attributes of a primitive must have the same number.
    primitive.attributes = attributes;
    primitive.targets.clear();
    for (const BlendShape& shape : mesh.blendShapes) {
        if (shape.frames.empty()) continue;
        // A glTF target holds a single set of deltas, so only the last frame of a shape is
        // written. Shapes from ReadPrimitive have just one.
        const BlendShapeFrame& frame = shape.frames.back();
        std::map<std::string, int> deltas;
        deltas["POSITION"] = writer.Floats(ToVec4(frame.positions), 3, 34962, true);
        if (!frame.normals.empty()) deltas["NORMAL"] = writer.Floats(ToVec4(frame.normals), 3, 34962);
        if (!frame.tangents.empty()) deltas["TANGENT"] = writer.Floats(ToVec4(frame.tangents), 3, 34962);
        primitive.targets.push_back(deltas);
    }
    std::vector<uint32_t> indices;
    // A primitive has one list of indices, so the submeshes are joined in order. All of them index
    // the same vertices, so the numbers need no shift.
    for (const auto& subMesh : mesh.subMeshes) indices.insert(indices.end(), subMesh.begin(), subMesh.end());
    primitive.indices = writer.Indices(indices, mesh.uses32BitIndices);
    primitive.mode = Triangles;
}

// Works in three steps: it collects the accessors and views in use, copies those into new lists,
// and then points every reference at the new places. The lists of the model itself are exchanged
// last, because the copying still reads the old ones. A kind of reference that is added to the
// first step must be added to the last as well, and the other way round.
void Compact(tinygltf::Model& model) {
    // Accessors in use, in their old order.
    std::set<int> accessors;
    for (const tinygltf::Mesh& mesh : model.meshes) {
        for (const tinygltf::Primitive& primitive : mesh.primitives) {
            for (const auto& [name, accessor] : primitive.attributes) accessors.insert(accessor);
            for (const auto& target : primitive.targets) {
                for (const auto& [name, accessor] : target) accessors.insert(accessor);
            }
            if (primitive.indices >= 0) accessors.insert(primitive.indices);
        }
    }
    for (const tinygltf::Skin& skin : model.skins) {
        // A negative index means that there is none, here and in the checks below.
        if (skin.inverseBindMatrices >= 0) accessors.insert(skin.inverseBindMatrices);
    }
    for (const tinygltf::Animation& animation : model.animations) {
        for (const auto& sampler : animation.samplers)
            accessors.insert(sampler.input), accessors.insert(sampler.output);
    }
    // Being a set, this holds a view once even if several accessors share it, so its bytes are not
    // copied twice.
    std::set<int> views;
    for (const int accessor : accessors) {
        const tinygltf::Accessor& a = model.accessors.at(accessor);
        // An accessor may have no view, in which case glTF takes its values as zeros, with sparse
        // ones laid over them if there are any.
        if (a.bufferView >= 0) views.insert(a.bufferView);
        if (a.sparse.isSparse) views.insert(a.sparse.indices.bufferView), views.insert(a.sparse.values.bufferView);
    }
    // Images can be stored in a view directly, without an accessor, so they have to be asked
    // separately.
    for (const tinygltf::Image& image : model.images) {
        if (image.bufferView >= 0) views.insert(image.bufferView);
    }

    tinygltf::Buffer packed;
    std::map<int, int> newView;
    std::vector<tinygltf::BufferView> keptViews;
    for (const int index : views) {
        tinygltf::BufferView view = model.bufferViews.at(index);
        const std::vector<unsigned char>& from = model.buffers.at(view.buffer).data;
        // Checked before the copy, which would otherwise read past the end of the buffer.
        if (view.byteOffset + view.byteLength > from.size()) throw std::runtime_error("a buffer view is too long");
        // Views are joined from different buffers, so each start is brought to a multiple of 4
        // again. A view of 10 bytes is thus followed by one at 12.
        packed.data.resize((packed.data.size() + 3) / 4 * 4);
        const size_t offset = packed.data.size();
        packed.data.insert(packed.data.end(), from.begin() + view.byteOffset,
                           from.begin() + view.byteOffset + view.byteLength);
        // Only the place of the view changes. Its length, stride and target are copied along, so
        // accessor offsets within it still hold.
        view.buffer = 0;
        view.byteOffset = offset;
        newView[index] = static_cast<int>(keptViews.size());
        keptViews.push_back(view);
    }
    std::map<int, int> newAccessor;
    std::vector<tinygltf::Accessor> keptAccessors;
    for (const int index : accessors) {
        tinygltf::Accessor accessor = model.accessors.at(index);
        // An accessor's own offset counts from the start of its view, so a new view index is all
        // that it needs.
        if (accessor.bufferView >= 0) accessor.bufferView = newView.at(accessor.bufferView);
        if (accessor.sparse.isSparse) {
            accessor.sparse.indices.bufferView = newView.at(accessor.sparse.indices.bufferView);
            accessor.sparse.values.bufferView = newView.at(accessor.sparse.values.bufferView);
        }
        // If accessors 2, 5 and 7 are in use, they become 0, 1 and 2.
        newAccessor[index] = static_cast<int>(keptAccessors.size());
        keptAccessors.push_back(accessor);
    }
    for (tinygltf::Mesh& mesh : model.meshes) {
        for (tinygltf::Primitive& primitive : mesh.primitives) {
            // Each reference is looked up by its old index and must be changed exactly once, as a
            // new index could be mistaken for an old one. An index that was not collected above
            // makes at() throw.
            for (auto& [name, accessor] : primitive.attributes) accessor = newAccessor.at(accessor);
            for (auto& target : primitive.targets) {
                for (auto& [name, accessor] : target) accessor = newAccessor.at(accessor);
            }
            if (primitive.indices >= 0) primitive.indices = newAccessor.at(primitive.indices);
        }
    }
    for (tinygltf::Skin& skin : model.skins) {
        if (skin.inverseBindMatrices >= 0) skin.inverseBindMatrices = newAccessor.at(skin.inverseBindMatrices);
    }
    for (tinygltf::Animation& animation : model.animations) {
        for (auto& sampler : animation.samplers) {
            sampler.input = newAccessor.at(sampler.input);
            sampler.output = newAccessor.at(sampler.output);
        }
    }
    for (tinygltf::Image& image : model.images) {
        if (image.bufferView >= 0) image.bufferView = newView.at(image.bufferView);
    }
    model.accessors = std::move(keptAccessors);
    model.bufferViews = std::move(keptViews);
    // All kept views point to buffer 0, so this has to be the only buffer left.
    model.buffers = {std::move(packed)};
}

}  // namespace simplify

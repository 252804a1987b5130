/*
 * Reads a glTF accessor into a list of Vec4, whatever its component type. ReadGltfAccessor
 * describes one element with a VertexAttributeDescriptor, reads the base values through ReadView,
 * and lets ApplySparse write the replacements over them. Counts, offsets and indices come from the
 * file, so they are checked before memory is read through them.
 */
#include "engine/render/model/GltfAccessor.h"

#include <tiny_gltf.h>

#include "engine/render/mesh/VertexLayout.h"

namespace engine {
namespace {

/// Up to here a float holds every index exactly.
constexpr size_t MostElements = 1 << 24;

// The normalized flag matters only for 8 and 16 bit integers; floats and 32 bit integers ignore
// it.
VertexFormat FormatOf(int componentType, bool normalized) {
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: return VertexFormat::Float32;
        case TINYGLTF_COMPONENT_TYPE_BYTE: return normalized ? VertexFormat::SNorm8 : VertexFormat::SInt8;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return normalized ? VertexFormat::UNorm8 : VertexFormat::UInt8;
        case TINYGLTF_COMPONENT_TYPE_SHORT: return normalized ? VertexFormat::SNorm16 : VertexFormat::SInt16;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return normalized ? VertexFormat::UNorm16 : VertexFormat::UInt16;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return VertexFormat::UInt32;
        default: throw std::runtime_error(fmt::format("unknown component type {}", componentType));
    }
}

std::vector<Vec4> ReadView(const tinygltf::Model& model, int viewIndex, size_t offset, size_t count,
                           const VertexAttributeDescriptor& element) {
    const tinygltf::BufferView& view = GltfElement(model.bufferViews, viewIndex, "buffer view");
    const std::vector<unsigned char>& buffer = GltfElement(model.buffers, view.buffer, "buffer").data;
    // A stride of 0 means that the elements are packed.
    const size_t stride = view.byteStride != 0 ? view.byteStride : element.Size();
    // The last element needs only its own size: three of 12 bytes at a stride of 16 take 2 * 16 +
    // 12 = 44. The case of 0 keeps count - 1 from wrapping around.
    const size_t length = count == 0 ? 0 : (count - 1) * stride + element.Size();
    // Sizes are unsigned, so each subtraction here and below comes after the comparison that keeps
    // it from wrapping.
    const bool viewFits = view.byteOffset <= buffer.size() && view.byteLength <= buffer.size() - view.byteOffset;
    if (!viewFits || count > MostElements || offset > view.byteLength || length > view.byteLength - offset) {
        throw std::runtime_error(fmt::format("buffer view {} is too short for what is read from it", viewIndex));
    }
    const auto* start = reinterpret_cast<const std::byte*>(buffer.data()) + view.byteOffset + offset;
    std::vector<Vec4> values(count);
    for (size_t i = 0; i < count; ++i) values[i] = element.Decode(start + i * stride);
    return values;
}

void ApplySparse(const tinygltf::Model& model, const tinygltf::Accessor& accessor,
                 const VertexAttributeDescriptor& element, std::vector<Vec4>& values) {
    const auto& sparse = accessor.sparse;
    // An index is read as a single component and never normalized, so that it arrives as a whole
    // number.
    const VertexAttributeDescriptor place{{}, FormatOf(sparse.indices.componentType, false), 1};
    const auto places = ReadView(model, sparse.indices.bufferView, sparse.indices.byteOffset, sparse.count, place);
    const auto changes = ReadView(model, sparse.values.bufferView, sparse.values.byteOffset, sparse.count, element);
    for (size_t i = 0; i < places.size(); ++i) {
        // Written as a negated range so that a NaN fails as well. If a place is listed twice, the
        // later change stays.
        if (!(places[i].x >= 0 && places[i].x < values.size()))
            throw std::runtime_error("a sparse index is out of range");
        values[static_cast<size_t>(places[i].x)] = changes[i];
    }
}

}  // namespace

std::vector<Vec4> ReadGltfAccessor(const tinygltf::Model& model, int index) {
    const tinygltf::Accessor& accessor = GltfElement(model.accessors, index, "accessor");
    // An accessor without a buffer view is not measured against any buffer, so its count is
    // limited before memory is taken for it.
    if (accessor.count > MostElements) throw std::runtime_error(fmt::format("accessor {} is too long", index));
    const int components = tinygltf::GetNumComponentsInType(accessor.type);
    // A 4x4 matrix is read as four elements of four components, its columns, so 10 matrices give
    // 40 values.
    const size_t count = accessor.count * (accessor.type == TINYGLTF_TYPE_MAT4 ? 4 : 1);
    const VertexAttributeDescriptor element{
        {}, FormatOf(accessor.componentType, accessor.normalized), Clamp(components, 1, 4)};
    // Without a buffer view the elements start as zeros, and a sparse part may then fill in some
    // of them.
    std::vector<Vec4> values = accessor.bufferView < 0
                                   ? std::vector<Vec4>(count)
                                   : ReadView(model, accessor.bufferView, accessor.byteOffset, count, element);
    if (accessor.sparse.isSparse) ApplySparse(model, accessor, element, values);
    return values;
}

}  // namespace engine

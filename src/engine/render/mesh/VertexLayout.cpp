/*
 * Describes how vertex attributes are packed into streams and converts them between stored bytes
 * and Vec4. A descriptor's Decode and Encode go through WithComponent, which turns the runtime
 * format into a component type and a kind, and the templates below it then handle each component
 * without looking at the format again. VertexLayout gathers descriptors through Add, which fixes
 * each attribute's offset from the stride its stream has reached so far. The order of adding is
 * therefore part of the layout.
 */
#include "engine/render/mesh/VertexLayout.h"

#include <array>
#include <cstring>
#include <stdexcept>

#include <glm/gtc/packing.hpp>

namespace engine {
namespace {

// Copying the bytes allows a source at any alignment, which a cast pointer would not.
template <class T>
T ReadAs(const std::byte* source) {
    T value;
    std::memcpy(&value, source, sizeof value);
    return value;
}

template <class T>
void WriteAs(T value, std::byte* destination) {
    std::memcpy(destination, &value, sizeof value);
}

template <class T>
float ReadNormalized(const std::byte* source) {
    // A signed type reaches one step further below zero than above it: -128 / 127 is about -1.008,
    // which the limit brings back to -1.
    return Max(static_cast<float>(ReadAs<T>(source)) / std::numeric_limits<T>::max(), -1.0f);
}

template <class T>
void WriteNormalized(float value, std::byte* destination) {
    const float lowest = std::is_signed_v<T> ? -1 : 0;
    // Clamping comes before scaling, so the result fits T. As uint8_t, 0.2 is stored as 51 and 2.0
    // as 255; as int8_t, -1 is stored as -127, and -128 is never written.
    WriteAs(static_cast<T>(RoundToInt(Clamp(value, lowest, 1) * std::numeric_limits<T>::max())), destination);
}

}  // namespace

int SizeOf(VertexFormat format) {
    // Bytes of one component, in the order of VertexFormat; a new format needs its entry here at
    // the same position, and a case in WithComponent.
    static constexpr std::array Sizes{4, 2, 1, 1, 2, 2, 1, 1, 2, 2, 4, 4};
    return Sizes[static_cast<size_t>(format)];
}

namespace {

/// How a stored component becomes a float.
struct AsNumber {};
struct AsUnit {};  ///< Normalized to -1 or 0 to 1.
struct AsHalf {};

/// Calls `each(component, kind)` with a value of the type that the format stores and how it is read: the format is
/// looked at once for a run of vertices, or for one, rather than once for each component.
template <class Each>
void WithComponent(VertexFormat format, Each each) {
    // The values passed on are only there to carry their types, and their contents are not used.
    // Float16 comes as uint16_t, so AsHalf is what tells it from a plain integer.
    switch (format) {
        case VertexFormat::Float32: return each(float{}, AsNumber{});
        case VertexFormat::Float16: return each(uint16_t{}, AsHalf{});
        case VertexFormat::UNorm8: return each(uint8_t{}, AsUnit{});
        case VertexFormat::SNorm8: return each(int8_t{}, AsUnit{});
        case VertexFormat::UNorm16: return each(uint16_t{}, AsUnit{});
        case VertexFormat::SNorm16: return each(int16_t{}, AsUnit{});
        case VertexFormat::UInt8: return each(uint8_t{}, AsNumber{});
        case VertexFormat::SInt8: return each(int8_t{}, AsNumber{});
        case VertexFormat::UInt16: return each(uint16_t{}, AsNumber{});
        case VertexFormat::SInt16: return each(int16_t{}, AsNumber{});
        case VertexFormat::UInt32: return each(uint32_t{}, AsNumber{});
        case VertexFormat::SInt32: return each(int32_t{}, AsNumber{});
    }
}

template <class T, class Kind>
float ReadOne(const std::byte* source) {
    if constexpr (std::is_same_v<Kind, AsHalf>) {
        return glm::unpackHalf1x16(ReadAs<uint16_t>(source));
    } else if constexpr (std::is_same_v<Kind, AsUnit>) {
        return ReadNormalized<T>(source);
    } else {
        return static_cast<float>(ReadAs<T>(source));
    }
}

// Plain integers are rounded but not clamped, so the caller keeps them in the format's range: 256
// written as UInt8 would wrap to 0.
template <class T, class Kind>
void WriteOne(float value, std::byte* destination) {
    if constexpr (std::is_same_v<Kind, AsHalf>) {
        WriteAs(glm::packHalf1x16(value), destination);
    } else if constexpr (std::is_same_v<Kind, AsUnit>) {
        WriteNormalized<T>(value, destination);
    } else if constexpr (std::is_same_v<T, float>) {
        WriteAs(value, destination);
    } else if constexpr (sizeof(T) == 4) {
        WriteAs(RoundToInt(value), destination);
    } else {
        // Signed or not, the same bits.
        WriteAs(static_cast<std::make_unsigned_t<T>>(RoundToInt(value)), destination);
    }
}

// The components go through plain floats: a vector's own index is a switch on the component.
template <class T, class Kind>
Vec4 DecodeAs(const std::byte* source, int dimension) {
    // Starting from zeros is what makes components that are not stored read as 0, w included: a
    // position of three floats gives w = 0. The limit of 4 protects the array for descriptors that
    // never went through VertexLayout::Add.
    std::array<float, 4> read{};
    for (int i = 0; i < Min(dimension, 4); ++i) read[i] = ReadOne<T, Kind>(source + i * sizeof(T));
    return {read[0], read[1], read[2], read[3]};
}

template <class T, class Kind>
void EncodeAs(Vec4 value, std::byte* destination, int dimension) {
    const std::array<float, 4> written{value.x, value.y, value.z, value.w};
    for (int i = 0; i < Min(dimension, 4); ++i) WriteOne<T, Kind>(written[i], destination + i * sizeof(T));
}

}  // namespace

// Meshes are read a vertex at a time, as the batcher merges props and a skin is laid out.
Vec4 VertexAttributeDescriptor::Decode(const std::byte* source) const {
    Vec4 value;
    WithComponent(format, [&]<class T, class Kind>(T, Kind) { value = DecodeAs<T, Kind>(source, dimension); });
    return value;
}

void VertexAttributeDescriptor::Encode(Vec4 value, std::byte* destination) const {
    WithComponent(format, [&]<class T, class Kind>(T, Kind) { EncodeAs<T, Kind>(value, destination, dimension); });
}

// The source must hold a whole element at each step, but needs no padding after the last one. Only
// the local copy of the pointer moves.
void VertexAttributeDescriptor::Decode(const std::byte* first, ptrdiff_t stride, std::span<Vec4> values) const {
    WithComponent(format, [&]<class T, class Kind>(T, Kind) {
        for (Vec4& value : values) {
            value = DecodeAs<T, Kind>(first, dimension);
            first += stride;
        }
    });
}

void VertexAttributeDescriptor::Encode(std::span<const Vec4> values, std::byte* first, ptrdiff_t stride) const {
    WithComponent(format, [&]<class T, class Kind>(T, Kind) {
        for (const Vec4& value : values) {
            EncodeAs<T, Kind>(value, first, dimension);
            first += stride;
        }
    });
}

VertexLayout::VertexLayout(std::initializer_list<VertexAttributeDescriptor> attributes)
    : VertexLayout(std::span(attributes.begin(), attributes.size())) {}

// Going through Add gives a list the same checks and packing as attributes added singly.
VertexLayout::VertexLayout(std::span<const VertexAttributeDescriptor> attributes) {
    for (const VertexAttributeDescriptor& descriptor : attributes) Add(descriptor);
}

// All checks come before the first write, so a layout is unchanged when this throws. Refusing
// duplicates also keeps the count within the array, which has one place for each VertexAttribute.
void VertexLayout::Add(const VertexAttributeDescriptor& descriptor) {
    if (Has(descriptor.attribute)) throw std::invalid_argument("A vertex layout names one attribute twice");
    if (descriptor.dimension < 1 || descriptor.dimension > 4) {
        throw std::invalid_argument("A vertex attribute has 1 to 4 components");
    }
    if (descriptor.stream < 0 || descriptor.stream >= MaxVertexStreams) {
        throw std::invalid_argument("A vertex attribute lies in stream 0, 1 or 2");
    }
    _attributes[_count++] = descriptor;
    // The offset is the stride before this attribute is counted in. Three floats followed by four
    // SNorm16 get offsets 0 and 12 and a stride of 20. An attribute takes at most 16 bytes, so
    // even the fourteenth in one stream starts at 208, which fits a uint8_t.
    _offsets[static_cast<size_t>(descriptor.attribute)] = static_cast<uint8_t>(_strides[descriptor.stream]);
    _strides[descriptor.stream] += descriptor.Size();
}

// The pointer leads into this layout's own array, so it must not outlive the layout. Offset gives
// 0 for an attribute that is absent, which only this or Has can tell from a real 0.
const VertexAttributeDescriptor* VertexLayout::Find(VertexAttribute attribute) const {
    for (const VertexAttributeDescriptor& descriptor : Attributes()) {
        if (descriptor.attribute == attribute) return &descriptor;
    }
    return nullptr;
}

}  // namespace engine

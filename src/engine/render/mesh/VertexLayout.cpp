#include "engine/render/mesh/VertexLayout.h"

#include <cstring>
#include <stdexcept>

#include <glm/gtc/packing.hpp>

namespace engine {
namespace {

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
    return Max(static_cast<float>(ReadAs<T>(source)) / std::numeric_limits<T>::max(), -1.0f);
}

template <class T>
void WriteNormalized(float value, std::byte* destination) {
    const float lowest = std::is_signed_v<T> ? -1 : 0;
    WriteAs(static_cast<T>(RoundToInt(Clamp(value, lowest, 1) * std::numeric_limits<T>::max())), destination);
}

/// Each component of a vertex's attribute through `read`, the format chosen once for all of them.
template <class Component, class Read>
Vec4 ReadAll(const std::byte* source, int dimension, Read read) {
    Vec4 value;
    for (int i = 0; i < dimension; ++i) value[i] = read(source + i * sizeof(Component));
    return value;
}

template <class Component, class Write>
void WriteAll(Vec4 value, std::byte* destination, int dimension, Write write) {
    for (int i = 0; i < dimension; ++i) write(value[i], destination + i * sizeof(Component));
}

}  // namespace

int SizeOf(VertexFormat format) {
    static constexpr std::array Sizes{4, 2, 1, 1, 2, 2, 1, 1, 2, 2, 4, 4};
    return Sizes[static_cast<size_t>(format)];
}

// Meshes are decoded a vertex at a time, as the batcher merges props and a skin is laid out: the format is looked at
// once for a vertex rather than once for each of its components.
Vec4 VertexAttributeDescriptor::Decode(const std::byte* source) const {
    const auto as = [&]<class T>(T) {
        return ReadAll<T>(source, dimension, [](const std::byte* s) { return float(ReadAs<T>(s)); });
    };
    const auto normalized = [&]<class T>(T) { return ReadAll<T>(source, dimension, ReadNormalized<T>); };
    switch (format) {
        case VertexFormat::Float32: return as(float{});
        case VertexFormat::Float16:
            return ReadAll<uint16_t>(source, dimension,
                                     [](const std::byte* s) { return glm::unpackHalf1x16(ReadAs<uint16_t>(s)); });
        case VertexFormat::UNorm8: return normalized(uint8_t{});
        case VertexFormat::SNorm8: return normalized(int8_t{});
        case VertexFormat::UNorm16: return normalized(uint16_t{});
        case VertexFormat::SNorm16: return normalized(int16_t{});
        case VertexFormat::UInt8: return as(uint8_t{});
        case VertexFormat::SInt8: return as(int8_t{});
        case VertexFormat::UInt16: return as(uint16_t{});
        case VertexFormat::SInt16: return as(int16_t{});
        case VertexFormat::UInt32: return as(uint32_t{});
        case VertexFormat::SInt32: return as(int32_t{});
    }
    return {};
}

void VertexAttributeDescriptor::Encode(Vec4 value, std::byte* destination) const {
    const auto rounded = [&]<class T>(T) {
        WriteAll<T>(value, destination, dimension,
                    [](float v, std::byte* d) { WriteAs(static_cast<T>(RoundToInt(v)), d); });
    };
    const auto normalized = [&]<class T>(T) { WriteAll<T>(value, destination, dimension, WriteNormalized<T>); };
    switch (format) {
        case VertexFormat::Float32: return WriteAll<float>(value, destination, dimension, WriteAs<float>);
        case VertexFormat::Float16:
            return WriteAll<uint16_t>(value, destination, dimension,
                                      [](float v, std::byte* d) { WriteAs(glm::packHalf1x16(v), d); });
        case VertexFormat::UNorm8: return normalized(uint8_t{});
        case VertexFormat::SNorm8: return normalized(int8_t{});
        case VertexFormat::UNorm16: return normalized(uint16_t{});
        case VertexFormat::SNorm16: return normalized(int16_t{});
        case VertexFormat::UInt8:
        case VertexFormat::SInt8: return rounded(uint8_t{});
        case VertexFormat::UInt16:
        case VertexFormat::SInt16: return rounded(uint16_t{});
        case VertexFormat::UInt32:
        case VertexFormat::SInt32:
            return WriteAll<int>(value, destination, dimension,
                                 [](float v, std::byte* d) { WriteAs(RoundToInt(v), d); });
    }
}

VertexLayout::VertexLayout(std::initializer_list<VertexAttributeDescriptor> attributes)
    : VertexLayout(std::span(attributes.begin(), attributes.size())) {}

VertexLayout::VertexLayout(std::span<const VertexAttributeDescriptor> attributes) {
    for (const VertexAttributeDescriptor& descriptor : attributes) Add(descriptor);
}

void VertexLayout::Add(const VertexAttributeDescriptor& descriptor) {
    if (Has(descriptor.attribute)) throw std::invalid_argument("A vertex layout names one attribute twice");
    if (descriptor.dimension < 1 || descriptor.dimension > 4) {
        throw std::invalid_argument("A vertex attribute has 1 to 4 components");
    }
    if (descriptor.stream < 0 || descriptor.stream >= MaxVertexStreams) {
        throw std::invalid_argument("A vertex attribute lies in stream 0, 1 or 2");
    }
    _attributes[_count++] = descriptor;
    _offsets[static_cast<size_t>(descriptor.attribute)] = static_cast<uint8_t>(_strides[descriptor.stream]);
    _strides[descriptor.stream] += descriptor.Size();
}

const VertexAttributeDescriptor* VertexLayout::Find(VertexAttribute attribute) const {
    for (const VertexAttributeDescriptor& descriptor : Attributes()) {
        if (descriptor.attribute == attribute) return &descriptor;
    }
    return nullptr;
}

}  // namespace engine

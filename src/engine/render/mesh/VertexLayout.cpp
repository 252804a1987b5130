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

float ReadComponent(VertexFormat format, const std::byte* source) {
    switch (format) {
        case VertexFormat::Float32: return ReadAs<float>(source);
        case VertexFormat::Float16: return glm::unpackHalf1x16(ReadAs<uint16_t>(source));
        case VertexFormat::UNorm8: return ReadNormalized<uint8_t>(source);
        case VertexFormat::SNorm8: return ReadNormalized<int8_t>(source);
        case VertexFormat::UNorm16: return ReadNormalized<uint16_t>(source);
        case VertexFormat::SNorm16: return ReadNormalized<int16_t>(source);
        case VertexFormat::UInt8: return ReadAs<uint8_t>(source);
        case VertexFormat::SInt8: return ReadAs<int8_t>(source);
        case VertexFormat::UInt16: return ReadAs<uint16_t>(source);
        case VertexFormat::SInt16: return ReadAs<int16_t>(source);
        case VertexFormat::UInt32: return static_cast<float>(ReadAs<uint32_t>(source));
        case VertexFormat::SInt32: return static_cast<float>(ReadAs<int32_t>(source));
    }
    return 0;
}

void WriteComponent(VertexFormat format, float value, std::byte* destination) {
    switch (format) {
        case VertexFormat::Float32: return WriteAs(value, destination);
        case VertexFormat::Float16: return WriteAs(glm::packHalf1x16(value), destination);
        case VertexFormat::UNorm8: return WriteNormalized<uint8_t>(value, destination);
        case VertexFormat::SNorm8: return WriteNormalized<int8_t>(value, destination);
        case VertexFormat::UNorm16: return WriteNormalized<uint16_t>(value, destination);
        case VertexFormat::SNorm16: return WriteNormalized<int16_t>(value, destination);
        case VertexFormat::UInt8:
        case VertexFormat::SInt8: return WriteAs(static_cast<uint8_t>(RoundToInt(value)), destination);
        case VertexFormat::UInt16:
        case VertexFormat::SInt16: return WriteAs(static_cast<uint16_t>(RoundToInt(value)), destination);
        case VertexFormat::UInt32:
        case VertexFormat::SInt32: return WriteAs(RoundToInt(value), destination);
    }
}

}  // namespace

int SizeOf(VertexFormat format) {
    static constexpr std::array Sizes{4, 2, 1, 1, 2, 2, 1, 1, 2, 2, 4, 4};
    return Sizes[static_cast<size_t>(format)];
}

Vec4 VertexAttributeDescriptor::Decode(const std::byte* source) const {
    const int size = SizeOf(format);
    Vec4 value;
    for (int i = 0; i < dimension; ++i) value[i] = ReadComponent(format, source + i * size);
    return value;
}

void VertexAttributeDescriptor::Encode(Vec4 value, std::byte* destination) const {
    const int size = SizeOf(format);
    for (int i = 0; i < dimension; ++i) WriteComponent(format, value[i], destination + i * size);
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

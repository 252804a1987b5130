#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "engine/base/Math.h"

namespace engine {

/// In a shader these are a_Position, a_Normal, a_Tangent, a_Color, a_UV0 to a_UV7, a_Weights and a_Bones.
enum class VertexAttribute : uint8_t {
    Position,
    Normal,
    Tangent,
    Color,
    TexCoord0,
    TexCoord1,
    TexCoord2,
    TexCoord3,
    TexCoord4,
    TexCoord5,
    TexCoord6,
    TexCoord7,
    BlendWeight,
    BlendIndices,
};

/// How one component is stored. Shaders see every format as floats.
enum class VertexFormat : uint8_t {
    Float32,
    Float16,
    UNorm8,
    SNorm8,
    UNorm16,
    SNorm16,
    UInt8,
    SInt8,
    UInt16,
    SInt16,
    UInt32,
    SInt32,
};

inline constexpr int VertexAttributeCount = 14;
inline constexpr int MaxVertexStreams = 3;

int SizeOf(VertexFormat format);

struct VertexAttributeDescriptor {
    VertexAttribute attribute = VertexAttribute::Position;
    VertexFormat format = VertexFormat::Float32;
    int dimension = 3;  ///< Components, 1 to 4.
    int stream = 0;

    int Size() const { return SizeOf(format) * dimension; }

    /// Components that are not stored read as 0.
    Vec4 Decode(const std::byte* source) const;
    void Encode(Vec4 value, std::byte* destination) const;
    /// The same for a run of vertices, `stride` bytes apart: one for each value.
    void Decode(const std::byte* first, ptrdiff_t stride, std::span<Vec4> values) const;
    void Encode(std::span<const Vec4> values, std::byte* first, ptrdiff_t stride) const;

    bool operator==(const VertexAttributeDescriptor&) const = default;
};

/// What a vertex holds. Within a stream the attributes are packed without gaps, in the order they were added.
class VertexLayout {
public:
    VertexLayout() = default;
    VertexLayout(std::initializer_list<VertexAttributeDescriptor> attributes);
    explicit VertexLayout(std::span<const VertexAttributeDescriptor> attributes);

    /// Throws std::invalid_argument for an attribute that is there already, or a bad dimension or stream.
    void Add(const VertexAttributeDescriptor& descriptor);

    std::span<const VertexAttributeDescriptor> Attributes() const { return {_attributes.data(), _count}; }
    const VertexAttributeDescriptor* Find(VertexAttribute attribute) const;
    bool Has(VertexAttribute attribute) const { return Find(attribute) != nullptr; }

    /// Bytes from the start of a vertex in the attribute's stream.
    int Offset(VertexAttribute attribute) const { return _offsets[static_cast<size_t>(attribute)]; }
    int Stride(int stream = 0) const { return _strides[stream]; }

    bool operator==(const VertexLayout&) const = default;

private:
    std::array<VertexAttributeDescriptor, VertexAttributeCount> _attributes{};
    std::array<uint8_t, VertexAttributeCount> _offsets{};
    std::array<int, MaxVertexStreams> _strides{};
    size_t _count = 0;
};

}  // namespace engine

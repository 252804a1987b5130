#pragma once

namespace fernwick {

/// The attributes that a mesh or a batch carries. A texture channel has one flag for each number of components.
enum class VertexAttributeFlags {
    Nothing = 0,
    Position = 1 << 0,
    Normal = 1 << 1,
    Tangent = 1 << 2,
    Color = 1 << 3,
    TexCoord0_2 = 1 << 4,
    TexCoord0_3 = 1 << 5,
    TexCoord0_4 = 1 << 6,
    TexCoord1_2 = 1 << 7,
    TexCoord1_3 = 1 << 8,
    TexCoord1_4 = 1 << 9,
    TexCoord2_2 = 1 << 10,
    TexCoord2_3 = 1 << 11,
    TexCoord2_4 = 1 << 12,
    TexCoord3_2 = 1 << 13,
    TexCoord3_3 = 1 << 14,
    TexCoord3_4 = 1 << 15,
    BlendWeight = 1 << 16,
    BlendIndices = 1 << 17,
    ArrayIndex = 1 << 18,  ///< Channel 3 with one component: a layer of a texture array.
    Instancing = 1 << 19,  ///< Channel 4 with one component: the element's place in its group.
};

constexpr VertexAttributeFlags operator|(VertexAttributeFlags a, VertexAttributeFlags b) {
    return static_cast<VertexAttributeFlags>(static_cast<int>(a) | static_cast<int>(b));
}

constexpr VertexAttributeFlags& operator|=(VertexAttributeFlags& a, VertexAttributeFlags b) { return a = a | b; }

/// True if the value has any of the flags.
constexpr bool IsContainsAttribute(VertexAttributeFlags value, VertexAttributeFlags flags) {
    return (static_cast<int>(value) & static_cast<int>(flags)) != 0;
}

}  // namespace fernwick

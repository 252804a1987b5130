#pragma once

#include <cstdint>

#include "engine/render/material/PropertyId.h"

namespace engine {

class PropertyBlock;
template <class T>
class Schema;

/// Which faces are left out.
enum class CullMode : uint8_t { Off, Front, Back };
enum class CompareFunction : uint8_t {
    Disabled,
    Never,
    Less,
    Equal,
    LessEqual,
    Greater,
    NotEqual,
    GreaterEqual,
    Always,
};
enum class StencilOp : uint8_t {
    Keep,
    Zero,
    Replace,
    IncrementSaturate,
    DecrementSaturate,
    Invert,
    IncrementWrap,
    DecrementWrap,
};
enum class BlendMode : uint8_t {
    Zero,
    One,
    DstColor,
    SrcColor,
    OneMinusDstColor,
    SrcAlpha,
    OneMinusSrcColor,
    DstAlpha,
    OneMinusDstAlpha,
    SrcAlphaSaturate,
    OneMinusSrcAlpha,
};
enum class BlendOp : uint8_t { Add, Subtract, ReverseSubtract, Min, Max };

/// Lower queues draw first. Up to `LastOpaque` near things come first; above it far things do.
namespace RenderQueue {
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
inline constexpr int AlphaTest = 2450;
inline constexpr int LastOpaque = 2500;
inline constexpr int Decal = 2600;
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
}  // namespace RenderQueue

/// The fixed-function state of a draw. Each field comes from the material property named beside it, as a number.
struct RenderState {
    static RenderState From(const PropertyBlock& properties);
    /// `From(properties).depthTest` alone, without reading the rest.
    static CompareFunction DepthTestOf(const PropertyBlock& properties);
    static bool Reads(PropertyId property);
    /// Each field by its own name, for what lists states as they are.
    static void Describe(Schema<RenderState>& schema);

    bool Blends() const {
        return source != BlendMode::One || destination != BlendMode::Zero || blendOp != BlendOp::Add;
    }

    CullMode cull = CullMode::Back;                           ///< _Cull
    CompareFunction depthTest = CompareFunction::LessEqual;   ///< _ZTest
    bool depthWrite = true;                                   ///< _ZWrite
    BlendMode source = BlendMode::One;                        ///< _SrcBlend
    BlendMode destination = BlendMode::Zero;                  ///< _DstBlend
    BlendMode alphaSource = BlendMode::One;                   ///< _AlphaSrcBlend, else as the colour
    BlendMode alphaDestination = BlendMode::Zero;             ///< _AlphaDstBlend, else as the colour
    BlendOp blendOp = BlendOp::Add;                           ///< _BlendOp
    uint8_t colorMask = 15;                                   ///< _ColorMask: red 8, green 4, blue 2, alpha 1
    CompareFunction stencilTest = CompareFunction::Disabled;  ///< _StencilComp: the reference against what is stored
    uint8_t stencilReference = 0;                             ///< _StencilRef or _StencilReference
    uint8_t stencilReadMask = 255;                            ///< _StencilReadMask
    uint8_t stencilWriteMask = 255;                           ///< _StencilWriteMask
    StencilOp stencilPass = StencilOp::Keep;                  ///< _StencilPass
    StencilOp stencilFail = StencilOp::Keep;                  ///< _StencilOpFail
    StencilOp stencilDepthFail = StencilOp::Keep;             ///< _StencilOpZFail
    bool alphaToCoverage = false;                             ///< _AlphaToMask
    float depthOffset = 0;                                    ///< _DepthOffset: -1 lifts a decal off its wall

    bool operator==(const RenderState&) const = default;
};

}  // namespace engine

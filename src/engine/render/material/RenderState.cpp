/*
 * Turns the numbers in a property block into fixed-function state. From starts with the struct's
 * own defaults and overwrites the fields whose properties are found, while DepthTestOf does the
 * same for a single field. Reads tells whether a property is one that From looks up, so the two
 * must change together.
 */
#include "engine/render/material/RenderState.h"

#include <algorithm>

#include "engine/assets/Schema.h"
#include "engine/base/Lists.h"
#include "engine/render/material/PropertyBlock.h"

namespace engine {
namespace {

// The name table is a static inside a function, so it exists when these are built, whichever
// source file is initialised first.
const PropertyId Cull("_Cull");
const PropertyId ZTest("_ZTest");
const PropertyId ZWrite("_ZWrite");
const PropertyId SrcBlend("_SrcBlend");
const PropertyId DstBlend("_DstBlend");
const PropertyId AlphaSrcBlend("_AlphaSrcBlend");
const PropertyId AlphaDstBlend("_AlphaDstBlend");
const PropertyId BlendOperation("_BlendOp");
const PropertyId ColorMask("_ColorMask");
const PropertyId StencilComp("_StencilComp");
const PropertyId StencilRef("_StencilRef");
const PropertyId StencilReference("_StencilReference");
const PropertyId StencilReadMask("_StencilReadMask");
const PropertyId StencilWriteMask("_StencilWriteMask");
const PropertyId StencilPass("_StencilPass");
const PropertyId StencilOpFail("_StencilOpFail");
const PropertyId StencilOpZFail("_StencilOpZFail");
const PropertyId AlphaToMask("_AlphaToMask");
const PropertyId DepthOffset("_DepthOffset");

/// Leaves `field` as it is when the property is absent.
template <class T>
void Read(const PropertyBlock& properties, PropertyId id, T& field, T highest) {
    if (const PropertyBlock::Value* value = properties.Find(id)) {
        // Rounding down and clamping keep the cast within the range up to `highest`: for _Cull,
        // 2.7 and 9 both give 2 (Back), and -1 gives 0 (Off). For a bool, 0.5 gives false and 3
        // gives true.
        field = static_cast<T>(Clamp(FloorToInt(value->vector.x), 0, static_cast<int>(highest)));
    }
}

}  // namespace

RenderState RenderState::From(const PropertyBlock& properties) {
    // T is deduced from the field and from the bound, so both must have the same type; that is why
    // AllBits is a uint8_t and not an int.
    const auto read = [&]<class T>(PropertyId id, T& field, T highest) { Read(properties, id, field, highest); };
    constexpr uint8_t AllBits = 255;
    RenderState state;
    // The bound given for an enumeration is its last enumerator. One added after it would be
    // clamped away until the bound here is raised.
    read(Cull, state.cull, CullMode::Back);
    read(ZTest, state.depthTest, CompareFunction::Always);
    read(ZWrite, state.depthWrite, true);
    read(SrcBlend, state.source, BlendMode::OneMinusSrcAlpha);
    read(DstBlend, state.destination, BlendMode::OneMinusSrcAlpha);
    // The alpha factors copy the colour ones after those are read and before their own properties
    // are. With _SrcBlend at SrcAlpha and no _AlphaSrcBlend, alpha uses SrcAlpha too.
    state.alphaSource = state.source;
    state.alphaDestination = state.destination;
    read(AlphaSrcBlend, state.alphaSource, BlendMode::OneMinusSrcAlpha);
    read(AlphaDstBlend, state.alphaDestination, BlendMode::OneMinusSrcAlpha);
    read(BlendOperation, state.blendOp, BlendOp::Max);
    read(ColorMask, state.colorMask, AllBits);
    read(StencilComp, state.stencilTest, CompareFunction::Always);
    read(StencilRef, state.stencilReference, AllBits);
    // Two names feed one field and the later read wins: with 5 in _StencilRef and 7 in
    // _StencilReference, the reference is 7.
    read(StencilReference, state.stencilReference, AllBits);
    read(StencilReadMask, state.stencilReadMask, AllBits);
    read(StencilWriteMask, state.stencilWriteMask, AllBits);
    read(StencilPass, state.stencilPass, StencilOp::DecrementWrap);
    read(StencilOpFail, state.stencilFail, StencilOp::DecrementWrap);
    read(StencilOpZFail, state.stencilDepthFail, StencilOp::DecrementWrap);
    read(AlphaToMask, state.alphaToCoverage, true);
    // Read without rounding or clamping, so that fractions and negative offsets survive. An absent
    // property gives 0, which is also the field's default.
    state.depthOffset = properties.GetFloat(DepthOffset);
    return state;
}

CompareFunction RenderState::DepthTestOf(const PropertyBlock& properties) {
    // Starting from the struct's default keeps this equal to what From gives when _ZTest is
    // absent.
    CompareFunction depthTest = RenderState().depthTest;
    Read(properties, ZTest, depthTest, CompareFunction::Always);
    return depthTest;
}

bool RenderState::Reads(PropertyId property) {
    // Kept by hand: an id that From reads but this list lacks would be reported as not part of the
    // state.
    const std::array all{
        Cull,           ZTest,         ZWrite,         SrcBlend,    DstBlend,         AlphaSrcBlend,   AlphaDstBlend,
        BlendOperation, ColorMask,     StencilComp,    StencilRef,  StencilReference, StencilReadMask, StencilWriteMask,
        StencilPass,    StencilOpFail, StencilOpZFail, AlphaToMask, DepthOffset};
    return Contains(all, property);
}

void RenderState::Describe(Schema<RenderState>& schema) {
    // A field added to the struct must be added here too, as nothing derives this list from it.
    schema.Field("cull", &RenderState::cull)
        .Field("depthTest", &RenderState::depthTest)
        .Field("depthWrite", &RenderState::depthWrite)
        .Field("source", &RenderState::source)
        .Field("destination", &RenderState::destination)
        .Field("alphaSource", &RenderState::alphaSource)
        .Field("alphaDestination", &RenderState::alphaDestination)
        .Field("blendOp", &RenderState::blendOp)
        .Field("colorMask", &RenderState::colorMask)
        .Field("stencilTest", &RenderState::stencilTest)
        .Field("stencilReference", &RenderState::stencilReference)
        .Field("stencilReadMask", &RenderState::stencilReadMask)
        .Field("stencilWriteMask", &RenderState::stencilWriteMask)
        .Field("stencilPass", &RenderState::stencilPass)
        .Field("stencilFail", &RenderState::stencilFail)
        .Field("stencilDepthFail", &RenderState::stencilDepthFail)
        .Field("alphaToCoverage", &RenderState::alphaToCoverage)
        .Field("depthOffset", &RenderState::depthOffset);
}

}  // namespace engine

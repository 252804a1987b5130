/*
 * Translates a `RenderState` into GL calls and leaves out those that would change nothing. The
 * state falls into four groups, raster, depth, blend and stencil; `Apply` compares each with the
 * state it applied last and sends a differing group whole. This holds only while nothing else
 * changes the same GL state behind the cache's back.
 */
#include "engine/render/gl/StateCache.h"

#include <tuple>
#include <utility>

#include <epoxy/gl.h>

namespace engine::gl {
namespace {

GLenum ToGl(CompareFunction function) {
    // Indexed by the enumerator's value, as are the tables below, so each must keep the order of
    // its enum.
    static constexpr GLenum Values[] = {GL_ALWAYS,  GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                                        GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return Values[static_cast<size_t>(function)];
}

GLenum ToGl(StencilOp operation) {
    static constexpr GLenum Values[] = {GL_KEEP, GL_ZERO,   GL_REPLACE,   GL_INCR,
                                        GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
    return Values[static_cast<size_t>(operation)];
}

GLenum ToGl(BlendMode mode) {
    static constexpr GLenum Values[] = {GL_ZERO,
                                        GL_ONE,
                                        GL_DST_COLOR,
                                        GL_SRC_COLOR,
                                        GL_ONE_MINUS_DST_COLOR,
                                        GL_SRC_ALPHA,
                                        GL_ONE_MINUS_SRC_COLOR,
                                        GL_DST_ALPHA,
                                        GL_ONE_MINUS_DST_ALPHA,
                                        GL_SRC_ALPHA_SATURATE,
                                        GL_ONE_MINUS_SRC_ALPHA};
    return Values[static_cast<size_t>(mode)];
}

GLenum ToGl(BlendOp operation) {
    static constexpr GLenum Values[] = {GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN, GL_MAX};
    return Values[static_cast<size_t>(operation)];
}

void Switch(GLenum capability, bool on) { on ? glEnable(capability) : glDisable(capability); }

// These tuples hold references, so comparing two states copies no fields. A field left out of all
// four groups would not be noticed when it alone changes.
auto RasterOf(const RenderState& s) { return std::tie(s.cull, s.colorMask, s.alphaToCoverage, s.depthOffset); }
auto DepthOf(const RenderState& s) { return std::tie(s.depthTest, s.depthWrite); }
auto BlendOf(const RenderState& s) {
    return std::tie(s.source, s.destination, s.alphaSource, s.alphaDestination, s.blendOp);
}
auto StencilOf(const RenderState& s) {
    return std::tie(s.stencilTest, s.stencilReference, s.stencilReadMask, s.stencilWriteMask, s.stencilPass,
                    s.stencilFail, s.stencilDepthFail);
}

void ApplyRaster(const RenderState& state) {
    Switch(GL_CULL_FACE, state.cull != CullMode::Off);
    glCullFace(state.cull == CullMode::Front ? GL_FRONT : GL_BACK);
    // Red is the highest of four bits and alpha the lowest: 15 writes all channels, 14 leaves
    // alpha alone, 8 writes only red.
    glColorMask(state.colorMask >> 3 & 1, state.colorMask >> 2 & 1, state.colorMask >> 1 & 1, state.colorMask & 1);
    Switch(GL_SAMPLE_ALPHA_TO_COVERAGE, state.alphaToCoverage);
    Switch(GL_POLYGON_OFFSET_FILL, state.depthOffset != 0);
    glPolygonOffset(state.depthOffset, state.depthOffset);
}

void ApplyDepth(const RenderState& state) {
    // GL writes no depth while the test is off, so a state that always passes but writes depth
    // keeps the test on, with GL_ALWAYS.
    Switch(GL_DEPTH_TEST, ToGl(state.depthTest) != GL_ALWAYS || state.depthWrite);
    glDepthFunc(ToGl(state.depthTest));
    glDepthMask(state.depthWrite);
}

void ApplyBlend(const RenderState& state) {
    Switch(GL_BLEND, state.Blends());
    glBlendFuncSeparate(ToGl(state.source), ToGl(state.destination), ToGl(state.alphaSource),
                        ToGl(state.alphaDestination));
    // One operation serves both colour and alpha, though their factors are separate.
    glBlendEquation(ToGl(state.blendOp));
}

void ApplyStencil(const RenderState& state) {
    Switch(GL_STENCIL_TEST, state.stencilTest != CompareFunction::Disabled);
    // GL masks both the reference and the stored value, then compares with the reference on the
    // left: GL_LESS passes where the reference is the smaller.
    glStencilFunc(ToGl(state.stencilTest), state.stencilReference, state.stencilReadMask);
    glStencilMask(state.stencilWriteMask);
    glStencilOp(ToGl(state.stencilFail), ToGl(state.stencilDepthFail), ToGl(state.stencilPass));
}

}  // namespace

void StateCache::Apply(const RenderState& state) {
    // With no state recorded yet, all four groups are sent.
    if (!_state || RasterOf(*_state) != RasterOf(state)) ApplyRaster(state);
    if (!_state || DepthOf(*_state) != DepthOf(state)) ApplyDepth(state);
    if (!_state || BlendOf(*_state) != BlendOf(state)) ApplyBlend(state);
    if (!_state || StencilOf(*_state) != StencilOf(state)) ApplyStencil(state);
    _state = state;
}

void StateCache::SetMirrored(bool mirrored) {
    // A mirroring transform reverses the winding of triangles on screen, so the front face is
    // swapped to keep culling the same side.
    if (std::exchange(_mirrored, mirrored) != mirrored) glFrontFace(mirrored ? GL_CCW : GL_CW);
}

}  // namespace engine::gl

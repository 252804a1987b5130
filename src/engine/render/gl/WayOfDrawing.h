#pragma once

#include <string>
#include <vector>

#include "engine/assets/Schema.h"
#include "engine/render/material/RenderState.h"
#include "engine/render/mesh/VertexLayout.h"
#include "engine/render/texture/Texture.h"

namespace engine::gl {

/// A texture as a sampler of the draw's program meets it: everything of it that the driver's code may depend on, and
/// nothing of its size but whether each side is a power of two.
struct SampledTexture {
    static void Describe(Schema<SampledTexture>& schema);

    TextureKind kind = TextureKind::Flat;
    TextureFormat format = TextureFormat::RGBA8;
    bool wideIsPowerOfTwo = true;
    bool highIsPowerOfTwo = true;
    bool smallerCopies = false;  ///< It holds them; its sampling may not read them.
    TextureFilter filter = TextureFilter::Bilinear;
    TextureWrap wrap = TextureWrap::Repeat;
    bool mipmaps = true;  ///< The sampling reads the smaller copies.

    bool operator==(const SampledTexture&) const = default;
};

/// One attribute of a vertex stream, as a mesh lays it out.
struct StreamAttribute {
    static void Describe(Schema<StreamAttribute>& schema);

    VertexAttribute attribute = VertexAttribute::Position;
    VertexFormat format = VertexFormat::Float32;
    int dimension = 3;
    int stream = 0;

    bool operator==(const StreamAttribute&) const = default;
};

/// Where the draw lands.
struct DrawTarget {
    static void Describe(Schema<DrawTarget>& schema);

    bool screen = false;  ///< The window, or what stands for it without one; then the rest is the screen's own.
    TextureFormat format = TextureFormat::RGBA8;
    bool depth = false;
    int samples = 1;

    bool operator==(const DrawTarget&) const = default;
};

/// Everything of a draw that a software renderer builds code for, and which a draw of its own, with the same program,
/// state, vertex layout, kinds of texture and kind of target, in a context of its own, builds the very same code for.
/// The driver keeps that code in its cache on disk, where any context finds it.
struct WayOfDrawing {
    static void Describe(Schema<WayOfDrawing>& schema);

    std::string shader;  ///< Its address.
    std::vector<std::string> keywords;
    RenderState state;
    std::vector<StreamAttribute> vertices;
    std::vector<StreamAttribute> deformed;  ///< Read from another mesh's streams, in the place of the mesh's own.
    bool instanced = false;
    bool wideIndices = false;
    std::vector<SampledTexture> textures;  ///< One for each sampler of the program, in the program's order.
    DrawTarget target;

    bool operator==(const WayOfDrawing&) const = default;
};

/// The ways that the club's first frames draw in, in the order in which they are first met, for building ahead while
/// the club loads.
struct FirstFrameWays {
    static void Describe(Schema<FirstFrameWays>& schema);

    std::vector<WayOfDrawing> ways;
};

/// The list as the content holds it: one way to a line.
std::string ToText(const FirstFrameWays& list);

}  // namespace engine::gl

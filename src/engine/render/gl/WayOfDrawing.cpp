/*
 * Gives the fields of a draw's description their names in a document, and turns a list of such
 * descriptions into the text of a configuration file. WayOfDrawing gathers the shader, the state,
 * the vertex streams, the textures and the target, and the smaller types describe the parts it is
 * made of. ToText writes each way through its codec, so a field that is missing from a Describe is
 * missing from the list as well.
 */
#include "engine/render/gl/WayOfDrawing.h"

namespace engine::gl {

void SampledTexture::Describe(Schema<SampledTexture>& schema) {
    schema.Field("kind", &SampledTexture::kind)
        .Field("format", &SampledTexture::format)
        .Field("wideIsPowerOfTwo", &SampledTexture::wideIsPowerOfTwo)
        .Field("highIsPowerOfTwo", &SampledTexture::highIsPowerOfTwo)
        .Field("smallerCopies", &SampledTexture::smallerCopies)
        .Field("filter", &SampledTexture::filter)
        .Field("wrap", &SampledTexture::wrap)
        .Field("mipmaps", &SampledTexture::mipmaps);
}

void StreamAttribute::Describe(Schema<StreamAttribute>& schema) {
    schema.Required("attribute", &StreamAttribute::attribute)
        .Field("format", &StreamAttribute::format)
        .Field("dimension", &StreamAttribute::dimension)
        .Field("stream", &StreamAttribute::stream);
}

void DrawTarget::Describe(Schema<DrawTarget>& schema) {
    schema.Field("screen", &DrawTarget::screen)
        .Field("format", &DrawTarget::format)
        .Field("depth", &DrawTarget::depth)
        .Field("samples", &DrawTarget::samples);
}

void WayOfDrawing::Describe(Schema<WayOfDrawing>& schema) {
    // Shader, vertices and target have to be given; the other fields have defaults in the type.
    schema.Required("shader", &WayOfDrawing::shader)
        .Field("keywords", &WayOfDrawing::keywords)
        .Field("state", &WayOfDrawing::state)
        .Required("vertices", &WayOfDrawing::vertices)
        .Field("deformed", &WayOfDrawing::deformed)
        .Field("instanced", &WayOfDrawing::instanced)
        .Field("wideIndices", &WayOfDrawing::wideIndices)
        .Field("textures", &WayOfDrawing::textures)
        .Required("target", &WayOfDrawing::target);
}

void FirstFrameWays::Describe(Schema<FirstFrameWays>& schema) { schema.Required("ways", &FirstFrameWays::ways); }

std::string ToText(const FirstFrameWays& list) {
    // Commas go between the lines only: two ways give two lines, the first ending in a comma. The
    // doubled braces below are how fmt writes a single one.
    std::vector<std::string> lines;
    for (const WayOfDrawing& way : list.ways) lines.push_back("        " + Codec<WayOfDrawing>::Write(way).ToLine());
    return fmt::format(
        "// The ways of drawing of the club's first frames, built ahead on threads of their own while it loads. "
        "Written "
        "by\n// `inspect ways --out content/config/first_frame_ways.json`.\n{{\n    \"ways\": [\n{}\n    ]\n}}\n",
        fmt::join(lines, ",\n"));
}

}  // namespace engine::gl

#include "engine/render/gl/WayOfDrawing.h"

#include "engine/base/EnumNames.h"

namespace engine::gl {
namespace {

/// Writes the fields of one object that differ from a default one's, as `"name": value` parted by commas.
class Fields {
public:
    template <class Value>
    Fields& Add(std::string_view name, const Value& value, const Value& otherwise) {
        if (value != otherwise) _parts.push_back(fmt::format("\"{}\": {}", name, Spelt(value)));
        return *this;
    }
    /// Always written.
    Fields& Put(std::string_view name, std::string text) {
        _parts.push_back(fmt::format("\"{}\": {}", name, text));
        return *this;
    }
    std::string Object() const { return fmt::format("{{{}}}", fmt::join(_parts, ", ")); }

    template <class Value>
    static std::string Spelt(const Value& value) {
        if constexpr (std::is_enum_v<Value>) {
            return fmt::format("\"{}\"", EnumName(value));
        } else if constexpr (std::is_same_v<Value, bool>) {
            return value ? "true" : "false";
        } else if constexpr (std::is_same_v<Value, std::string>) {
            return fmt::format("\"{}\"", value);
        } else {
            return fmt::format("{}", +value);
        }
    }

private:
    std::vector<std::string> _parts;
};

std::string TextOf(const RenderState& state) {
    const RenderState plain;
    return Fields()
        .Add("cull", state.cull, plain.cull)
        .Add("depthTest", state.depthTest, plain.depthTest)
        .Add("depthWrite", state.depthWrite, plain.depthWrite)
        .Add("source", state.source, plain.source)
        .Add("destination", state.destination, plain.destination)
        .Add("alphaSource", state.alphaSource, plain.alphaSource)
        .Add("alphaDestination", state.alphaDestination, plain.alphaDestination)
        .Add("blendOp", state.blendOp, plain.blendOp)
        .Add("colorMask", state.colorMask, plain.colorMask)
        .Add("stencilTest", state.stencilTest, plain.stencilTest)
        .Add("stencilReference", state.stencilReference, plain.stencilReference)
        .Add("stencilReadMask", state.stencilReadMask, plain.stencilReadMask)
        .Add("stencilWriteMask", state.stencilWriteMask, plain.stencilWriteMask)
        .Add("stencilPass", state.stencilPass, plain.stencilPass)
        .Add("stencilFail", state.stencilFail, plain.stencilFail)
        .Add("stencilDepthFail", state.stencilDepthFail, plain.stencilDepthFail)
        .Add("alphaToCoverage", state.alphaToCoverage, plain.alphaToCoverage)
        .Add("depthOffset", state.depthOffset, plain.depthOffset)
        .Object();
}

std::string TextOf(const StreamAttribute& attribute) {
    const StreamAttribute plain;
    return Fields()
        .Put("attribute", Fields::Spelt(attribute.attribute))
        .Add("format", attribute.format, plain.format)
        .Add("dimension", attribute.dimension, plain.dimension)
        .Add("stream", attribute.stream, plain.stream)
        .Object();
}

std::string TextOf(const SampledTexture& texture) {
    const SampledTexture plain;
    return Fields()
        .Add("kind", texture.kind, plain.kind)
        .Add("format", texture.format, plain.format)
        .Add("wideIsPowerOfTwo", texture.wideIsPowerOfTwo, plain.wideIsPowerOfTwo)
        .Add("highIsPowerOfTwo", texture.highIsPowerOfTwo, plain.highIsPowerOfTwo)
        .Add("smallerCopies", texture.smallerCopies, plain.smallerCopies)
        .Add("filter", texture.filter, plain.filter)
        .Add("wrap", texture.wrap, plain.wrap)
        .Add("mipmaps", texture.mipmaps, plain.mipmaps)
        .Object();
}

std::string TextOf(const DrawTarget& target) {
    const DrawTarget plain;
    return Fields()
        .Add("screen", target.screen, plain.screen)
        .Add("format", target.format, plain.format)
        .Add("depth", target.depth, plain.depth)
        .Add("samples", target.samples, plain.samples)
        .Object();
}

template <class Item>
std::string ListOf(const std::vector<Item>& items) {
    std::vector<std::string> texts;
    for (const Item& item : items) {
        if constexpr (std::is_same_v<Item, std::string>) {
            texts.push_back(Fields::Spelt(item));
        } else {
            texts.push_back(TextOf(item));
        }
    }
    return fmt::format("[{}]", fmt::join(texts, ", "));
}

std::string TextOf(const WayOfDrawing& way) {
    const WayOfDrawing plain;
    Fields fields;
    fields.Put("shader", Fields::Spelt(way.shader));
    if (!way.keywords.empty()) fields.Put("keywords", ListOf(way.keywords));
    if (way.state != plain.state) fields.Put("state", TextOf(way.state));
    fields.Put("vertices", ListOf(way.vertices));
    if (!way.deformed.empty()) fields.Put("deformed", ListOf(way.deformed));
    fields.Add("instanced", way.instanced, plain.instanced).Add("wideIndices", way.wideIndices, plain.wideIndices);
    if (!way.textures.empty()) fields.Put("textures", ListOf(way.textures));
    fields.Put("target", TextOf(way.target));
    return fields.Object();
}

}  // namespace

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
    std::vector<std::string> lines;
    for (const WayOfDrawing& way : list.ways) lines.push_back("        " + TextOf(way));
    return fmt::format(
        "// The ways of drawing of the club's first frames, built ahead on threads of their own while it loads. "
        "Written "
        "by\n// `inspect ways --out content/config/first_frame_ways.json`.\n{{\n    \"ways\": [\n{}\n    ]\n}}\n",
        fmt::join(lines, ",\n"));
}

}  // namespace engine::gl

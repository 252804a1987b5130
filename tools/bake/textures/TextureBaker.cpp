/*
 * Turns the texture recipes and drawings into PNG files. A JSON recipe gives one picture for each
 * of its variants: its variables and seed are settled first, then a painter works through the
 * layers in order, making each as a picture of the full size and blending it onto the result so
 * far. An SVG file takes a shorter path and is rendered as it stands. Both paths fill in palette
 * colours and embed emoji in the same way before they render.
 */
#include "bake/frame/Baker.h"
#include "bake/recipe/RecipeFile.h"
#include "bake/textures/Patterns.h"
#include "bake/textures/Svg.h"
#include "engine/base/Hash.h"

namespace bake {
namespace {

// Paint casts the position of a name in its list to this type, so the order here and there must
// stay the same.
enum class Mode { Over, Inside, Multiply, Erase, Mask };

// Works on colours already multiplied by their alpha. Half-clear white (0.5, 0.5, 0.5, 0.5) over
// opaque black gives (0.5, 0.5, 0.5, 1). Inside and Multiply keep the alpha of what is below;
// Erase and Mask look only at the layer's alpha.
Vec4 Composite(Mode mode, Vec4 below, Vec4 layer) {
    switch (mode) {
        case Mode::Over: return layer + below * (1 - layer.a);
        case Mode::Inside: return layer * below.a + below * (1 - layer.a);
        case Mode::Multiply: return below * (layer + (1 - layer.a));
        case Mode::Erase: return below * (1 - layer.a);
        case Mode::Mask: return below * layer.a;
    }
    return below;
}

Vec4 Premultiplied(Color color) { return {color.Rgb() * color.a, color.a}; }

// Variables go in first because their text may itself bring in a text element or an emoji link,
// which the two searches after it must see.
std::string Prepared(std::string svg, BakeContext& context, const Palette& palette, const Scope& variables) {
    svg = FillInVariables(std::move(svg), palette, variables);
    if (svg.find("<text") != svg.npos) DependOnFonts(context);
    return svg.find("emoji:") == svg.npos ? svg : EmbedEmoji(std::move(svg), EmojiFontInput(context));
}

/// Paints a recipe's layers, one over the other.
class LayerPainter {
public:
    LayerPainter(BakeContext& context, const Palette& palette, Vec2i size)
        : _context(context), _palette(palette), _picture(size) {}

    const Picture& Result() const { return _picture; }

    // A layer switched off by its "if" returns before its other fields are read, so mistakes in
    // them go unreported.
    void Paint(const Value& description) {
        Fields layer(description);
        if (!layer["if"].Flag(true)) return;
        const Mode mode = Mode(layer["mode"].Choice({"over", "inside", "multiply", "erase", "mask"}));
        // Opacity scales all four channels, as premultiplied colour needs. For a mask, an opacity
        // of 0 therefore clears what is below instead of leaving it alone.
        const float opacity = Clamp01(layer["opacity"].Number(1));
        const Picture picture = layer.Has("svg") || layer.Has("emoji") ? Drawing(layer) : Patterned(layer);
        // This has to follow the making of the picture, since that is what reads the fields of the
        // layer's own kind.
        layer.RejectUnread();
        for (size_t i = 0; i < picture.pixels.size(); ++i) {
            _picture.pixels[i] = Composite(mode, _picture.pixels[i], picture.pixels[i] * opacity);
        }
    }

private:
    Picture Patterned(Fields& layer) const {
        const Vec2i size = _picture.size;
        // Layers of one variant with equal "seed" fields start from the same number; a different
        // field gives a layer its own pattern.
        const uint32_t seed = MixBits(layer.Object().Variables().Seed() + layer["seed"].Whole(0, 0, 1 << 20));
        const Pattern pattern = ReadPattern(layer, 1.5f / Min(size.x, size.y), seed);
        const Vec4 high = Premultiplied(layer.Has("color") ? _palette.Read(layer["color"]) : Color::White);
        const Vec4 low = layer.Has("background") ? Premultiplied(_palette.Read(layer["background"])) : Vec4(0);

        Picture picture(size);
        for (int i = 0; i < size.x * size.y; ++i) {
            // Samples at pixel centres: in a picture 256 wide the first x is 0.5 / 256. Blending
            // premultiplied colours lets a pattern fade into a clear background without darkening.
            picture.pixels[i] = Lerp(low, high, pattern((Vec2(i % size.x, i / size.x) + 0.5f) / Vec2(size)));
        }
        return picture;
    }

    Picture Drawing(Fields& layer) const {
        const Vec2i size = _picture.size;
        // Even a tiny scale leaves one pixel to render.
        const Vec2i own = Clamp(glm::round(Vec2(size) * layer["scale"].Pair(Vec2(1))), Vec2(1), Vec2(Picture::MaxSide));
        // "at" places the drawing's centre. In a picture of 256 with scale 0.5 and the default
        // place, the side is 128 and the corner 128 - 64 = 64.
        const Vec2i corner = Vec2i(glm::round(layer["at"].Pair(Vec2(0.5f)) * Vec2(size))) - own / 2;
        const Picture drawing = Render(layer, own);

        Picture picture(size);
        // The limits cut off whatever part of the drawing lies outside the picture, so the corner
        // may be negative.
        for (int y = Max(corner.y, 0); y < Min(corner.y + own.y, size.y); ++y) {
            for (int x = Max(corner.x, 0); x < Min(corner.x + own.x, size.x); ++x) {
                picture.pixels[y * size.x + x] = drawing.pixels[(y - corner.y) * own.x + x - corner.x];
            }
        }
        return picture;
    }

    Picture Render(Fields& layer, Vec2i size) const {
        const bool isEmoji = layer.Has("emoji");
        const Value source = layer[isEmoji ? "emoji" : "svg"];
        const std::string name = source.Text();
        const Scope variables = Declare(layer.Object().Variables(), layer["with"].Raw());
        // Faults in reading, filling in or rendering are reported at the field that named the
        // drawing. Fail must not return, as there is no picture to give back.
        try {
            const std::string svg = isEmoji ? EmojiSvg(name) : _context.ReadBytes(name + ".svg");
            return RenderSvg(Prepared(svg, _context, _palette, variables), size);
        } catch (const std::runtime_error& error) {
            source.Fail(error.what());
        }
    }

    BakeContext& _context;
    const Palette& _palette;
    Picture _picture;
};

void BakeLayers(BakeContext& context) {
    if (context.Address() == "textures/palette") return;
    const Palette palette(context);
    const Data recipe = LoadInput(context, context.RecipePath());
    recipe.AllowOnly({"size", "let", "variants", "layers"});
    if (!recipe.Has("layers")) recipe["layers"].Fail("a texture needs layers");

    for (const auto& [address, settings] : VariantsOf(context, recipe)) {
        // A variant may set only variables that the recipe declares, besides its seed, so a
        // misspelt name fails here.
        for (const auto& [name, value] : settings.Members()) {
            if (name != "seed" && !recipe["let"].Has(name)) value.Fail("not a variable of the \"let\"");
        }
        const Scope scope = Declare({}, recipe["let"], {&settings, 1});
        // Without a seed of its own a variant takes one from its address: variants differ from
        // each other, yet each comes out the same at every bake.
        const Value root(recipe,
                         scope.Reseeded(settings.Has("seed") ? uint32_t(settings["seed"].Integer()) : Crc32(address)));
        // Read through the variant's scope, so variants of one recipe may differ in size.
        const Vec2 size = root.Member("size").Pair(Vec2(256));
        if (Min(size.x, size.y) < 1 || Max(size.x, size.y) > Picture::MaxSide) {
            recipe["size"].Fail(fmt::format("must be from 1 to {} pixels", Picture::MaxSide));
        }
        LayerPainter painter(context, palette, size);
        for (const Value& layer : root.Member("layers").Items()) painter.Paint(layer);
        context.Write(address + ".png", painter.Result().ToPng());
    }
}

void BakeDrawing(BakeContext& context) {
    const std::string svg = Prepared(context.ReadBytes(context.RecipePath()), context, Palette(context), {});
    context.Write(context.Address() + ".png", RenderSvg(svg).ToPng());
}

const BakerRegistration Layers({"textures", ".json", {"textures", "recipe", "geometry"}, BakeLayers});
const BakerRegistration Drawings({"textures", ".svg", {"textures", "recipe"}, BakeDrawing});

}  // namespace
}  // namespace bake

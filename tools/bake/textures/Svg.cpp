/*
 * SVG text is prepared by replacing placeholders and then drawn by librsvg through Cairo into a
 * `Picture`. `FillInVariables` puts colours, numbers and text in place of `var(--name)`, and
 * `EmbedEmoji` turns `emoji:` references into embedded PNG images. Both work on plain text and
 * have to run before `RenderSvg`, which looks for neither placeholder.
 */
#include "bake/textures/Svg.h"

#include <librsvg/rsvg.h>

#include "bake/textures/Emoji.h"

namespace bake {
namespace {

template <auto Release>
struct Releaser {
    void operator()(auto* resource) const { Release(resource); }
};

// Takes ownership of `error`, which may be null. The exception copies the message before it is
// freed.
[[noreturn]] void Throw(GError* error) {
    const std::unique_ptr<GError, Releaser<g_error_free>> owner(error);
    throw std::runtime_error(error ? error->message : "cannot draw the SVG");
}

std::string Escaped(std::string_view text) {
    // The length is passed along because a view need not end in a null character.
    const std::unique_ptr<char, Releaser<g_free>> escaped(g_markup_escape_text(text.data(), std::ssize(text)));
    return escaped.get();
}

std::string Replacement(const std::string& name, const Palette& palette, const Scope& variables) {
    // A variable hides a palette colour of the same name.
    const Value* variable = variables.Find(name);
    if (!variable) {
        if (const auto color = palette.Find(name)) return color->ToHex();
        throw std::runtime_error(fmt::format("var(--{}) is neither a colour of the palette nor a variable", name));
    }
    if (!variable->IsText()) return fmt::format("{:g}", variable->Number());
    const std::string text = variable->Text();
    // The part before a `*` decides whether the text is a colour: `red*0.5` is looked up as `red`.
    // Other text is escaped, so that a `<` or `&` in it cannot break the markup.
    return palette.Find(text.substr(0, text.find('*'))) ? palette.Read(*variable).ToHex() : Escaped(text);
}

Vec2i OwnSize(RsvgHandle* drawing) {
    double width = 0, height = 0;
    // Fails when the size depends on the viewport, as with percentages; the view box then supplies
    // it.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(drawing, &width, &height)) {
        gboolean hasViewBox = false;
        RsvgRectangle box{};
        rsvg_handle_get_intrinsic_dimensions(drawing, nullptr, nullptr, nullptr, nullptr, &hasViewBox, &box);
        width = box.width, height = box.height;
    }
    const Vec2i size(RoundToInt(float(width)), RoundToInt(float(height)));
    if (Min(size.x, size.y) < 1 || Max(size.x, size.y) > Picture::MaxSide) {
        throw std::runtime_error(fmt::format("width and height must be from 1 to {} pixels", Picture::MaxSide));
    }
    return size;
}

}  // namespace

std::string FillInVariables(std::string svg, const Palette& palette, const Scope& variables) {
    constexpr std::string_view Opener = "var(--";
    for (size_t start = 0; (start = svg.find(Opener, start)) != svg.npos;) {
        // Everything up to the bracket is the name, so a CSS fallback after a comma would become
        // part of it. Without a closing bracket the name runs to the end of the text.
        const size_t name = start + Opener.size(), end = Min(svg.find(')', name), svg.size());
        const std::string replacement = Replacement(svg.substr(name, end - name), palette, variables);
        svg.replace(start, end + 1 - start, replacement);
        // Skips what was inserted, so a value that itself contains `var(--` is not expanded and
        // cannot cause an endless loop.
        start += replacement.size();
    }
    return svg;
}

Picture RenderSvg(std::string_view svg, std::optional<Vec2i> size) {
    // Cairo's glyph caches are shared, and drawing text on several threads at once has been known to upset them.
    static std::mutex drawingMutex;
    const std::scoped_lock lock(drawingMutex);

    GError* error = nullptr;
    const std::unique_ptr<RsvgHandle, Releaser<g_object_unref>> drawing(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error));
    if (!drawing) Throw(error);

    Picture picture(size ? *size : OwnSize(drawing.get()));
    // Cairo draws straight into this buffer, so it is declared before the surface and outlives it.
    std::vector<uint32_t> argb(picture.pixels.size());
    const std::unique_ptr<cairo_surface_t, Releaser<cairo_surface_destroy>> surface(
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(argb.data()), CAIRO_FORMAT_ARGB32,
                                            picture.size.x, picture.size.y, 4 * picture.size.x));
    const std::unique_ptr<cairo_t, Releaser<cairo_destroy>> pen(cairo_create(surface.get()));
    const RsvgRectangle viewport{0, 0, double(picture.size.x), double(picture.size.y)};
    if (!rsvg_handle_render_document(drawing.get(), pen.get(), &viewport, &error)) Throw(error);
    // Drawing may still be pending; the pixels can be read only after this.
    cairo_surface_flush(surface.get());

    // Cairo packs each pixel into one native integer with alpha on top and already multiplied in.
    // 0x80400000 becomes a red of 64/255 and an alpha of 128/255.
    std::ranges::transform(argb, picture.pixels.begin(), [](uint32_t pixel) {
        return Vec4(pixel >> 16 & 255, pixel >> 8 & 255, pixel & 255, pixel >> 24) / 255.0f;
    });
    return picture;
}

// The drawing's own size is a single unit, so it should be rendered with an explicit size.
// `EmbedEmoji` has to resolve the reference first.
std::string EmojiSvg(std::string_view emoji) {
    return fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1 1">)"
                       R"(<image width="1" height="1" href="emoji:{}"/></svg>)",
                       Escaped(emoji));
}

std::string EmbedEmoji(std::string svg, const std::filesystem::path& font) {
    // The leading quote limits matches to attribute values that begin with the reference.
    constexpr std::string_view Opener = "\"emoji:";
    for (size_t start = 0; (start = svg.find(Opener, start)) != svg.npos;) {
        const size_t emoji = start + Opener.size(), end = Min(svg.find('"', emoji), svg.size());
        const std::string png = EmojiPicture(svg.substr(emoji, end - emoji), font).ToPng();
        const std::unique_ptr<char, Releaser<g_free>> encoded(
            g_base64_encode(reinterpret_cast<const guchar*>(png.data()), png.size()));
        // The closing quote is left in place. The search may resume at the same spot, as the new
        // text starts with `"data:` and no longer matches.
        svg.replace(start, end - start, fmt::format("\"data:image/png;base64,{}", encoded.get()));
    }
    return svg;
}

}  // namespace bake

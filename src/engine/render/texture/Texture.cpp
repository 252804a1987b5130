/*
 * Holds the processor's side of a texture and decides when its pixels may be dropped and how they
 * come back. Load, the public constructors and SetPixels all end in Adopt, which checks the layers
 * and takes them over. Pixels brings dropped layers back by _redraw or from _file, so whatever
 * alters the picture must clear the source that no longer matches it. Changes also take a new
 * _version. A Paste into dropped pixels only queues a piece, which PiecesSince offers and
 * TakenByDevice clears.
 */
#include "engine/render/texture/Texture.h"

#include <algorithm>
#include <bit>
#include <charconv>

#include "engine/assets/Assets.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/platform/Files.h"
#include "engine/render/texture/RenderTexture.h"

namespace engine {
namespace {

constexpr int CubeFaces = 6;
constexpr std::string_view TargetFolder = "targets/";

struct LoadOptions {
    Sampling sampling;
    TextureKind kind = TextureKind::Flat;
    int layers = 1;
};

LoadOptions ParseOptions(std::string_view text) {
    constexpr std::string_view LayersPrefix = "layers=";
    LoadOptions options;
    while (!text.empty()) {
        const std::string_view option = TakeUntil(text, ',');
        if (option == "clamp") {
            options.sampling.wrap = TextureWrap::Clamp;
        } else if (option == "point") {
            options.sampling.filter = TextureFilter::Point;
        } else if (option == "nomips") {
            options.sampling.mipmaps = false;
        } else if (option == "cube") {
            options.kind = TextureKind::Cube;
            options.layers = CubeFaces;
        } else if (option.starts_with(LayersPrefix)) {
            options.kind = TextureKind::Array;
            // Stays 0 if no number follows the prefix, and SplitFromTop then refuses the count.
            options.layers = 0;
            std::from_chars(option.data() + LayersPrefix.size(), option.data() + option.size(), options.layers);
        } else {
            throw std::runtime_error(fmt::format("unknown texture option '{}'", option));
        }
    }
    return options;
}

// Row 0 is the bottom, so the topmost picture lies last in the bytes and the copy walks back from
// the end. A 64 x 384 stack of six faces with four channels has 98304 bytes; layer 0 gets the last
// 16384, from 81920 on.
std::vector<Bitmap> SplitFromTop(const Bitmap& stack, int count) {
    if (count < 1 || stack.height % count != 0) {
        throw std::runtime_error(fmt::format("{} rows do not make {} layers", stack.height, count));
    }
    std::vector<Bitmap> layers(count, Bitmap(stack.width, stack.height / count, stack.channels));
    auto end = stack.bytes.end();
    for (Bitmap& layer : layers) {
        end -= std::ssize(layer.bytes);
        std::copy_n(end, layer.bytes.size(), layer.bytes.begin());
    }
    return layers;
}

std::vector<Bitmap> ReadLayers(const std::filesystem::path& file, int count) {
    const std::string bytes = Files::Read(file).value_or("");
    return SplitFromTop(Bitmap::Decode(std::as_bytes(std::span(bytes))), count);
}

int ChannelsOf(TextureFormat format) { return format == TextureFormat::R8 ? 1 : 4; }

}  // namespace

Asset<Texture> Texture::Load(const AssetAddress& address) {
    // Comes before Locate, which looks for picture files only.
    if (address.path.starts_with(TargetFolder)) return Assets::Load<RenderTexture>(address.path);
    const std::filesystem::path file = address.Locate({".png", ".jpg"});
    try {
        const LoadOptions options = ParseOptions(address.part);
        const auto texture =
            std::make_shared<Texture>(options.kind, ReadLayers(file, options.layers), options.sampling);
        texture->SetName(address.path);
        // Set after construction, because Adopt clears it. From here on the pixels can be let go
        // of.
        texture->_file = file.string();
        return texture;
    } catch (const std::exception& failure) {
        throw ContentError(fmt::format("{}: {}", file.string(), failure.what()));
    }
}

Texture::Texture(Bitmap bitmap, Sampling sampling) : _sampling(sampling) { SetPixels(std::move(bitmap)); }

Texture::Texture(TextureKind kind, std::vector<Bitmap> layers, Sampling sampling) : _sampling(sampling) {
    Adopt(kind, std::move(layers));
}

// Leaves _layers empty with no source to fill them, so HasPixels() is false until a subclass
// supplies some, as DataBuffer does through EditWords.
Texture::Texture(TextureKind kind, TextureFormat format, int width, int height, int layerCount, Sampling sampling)
    : _kind(kind), _format(format), _width(width), _height(height), _layerCount(layerCount), _sampling(sampling) {
    if (width < 1 || height < 1) throw std::invalid_argument("A texture needs at least one pixel");
}

// Counts the halvings of the longer side down to 1: 256 x 64 gives bit_width(256) = 9 levels, 256,
// 128 and so on to 1.
int Texture::MipCount() const {
    return _sampling.mipmaps ? static_cast<int>(std::bit_width(static_cast<unsigned>(Max(_width, _height)))) : 1;
}

const Bitmap& Texture::Pixels(int layer) const {
    if (_layers.empty() && _redraw) {
        Bitmap again = _redraw();
        // Checked before the bitmap is stored, so a mismatch leaves the layers empty. The size and
        // format given out earlier must go on holding.
        if (again.width != _width || again.height != _height || again.channels != ChannelsOf(_format)) {
            throw std::logic_error(fmt::format("{} was drawn again in another size", _name));
        }
        _layers.push_back(std::move(again));
    }
    if (_layers.empty()) ReadAgain();
    // Throws std::out_of_range for a layer that does not exist, and for a texture with no pixels
    // and no source.
    return _layers.at(layer);
}

void Texture::LetGoOfPixels() const {
    // Without a file or a redraw these are the only copy, so they stay.
    if (!_file.empty() || _redraw) _layers = {};
}

void Texture::TakenByDevice() const {
    _pieces.clear();
    // A picture from a file without mipmaps keeps its pixels here, so reading it needs no reload.
    // A mipmapped one made in memory passes this test, but LetGoOfPixels keeps it.
    if (_redraw || MipCount() > 1) LetGoOfPixels();
}

void Texture::ReadAgain() const {
    if (_file.empty()) return;
    try {
        std::vector<Bitmap> layers = ReadLayers(_file, _layerCount);
        if (layers[0].width != _width || layers[0].height != _height) throw std::runtime_error("it has changed size");
        _layers = std::move(layers);
    } catch (const std::exception& failure) {
        // What the device was given stays right; a picture that reads it anew is left blank.
        Log::Error("{} cannot be read again: {}", _file, failure.what());
        // Blank layers of the right size and number keep Pixels from throwing, and from trying the
        // file again while they are held. The version stays, as the picture itself has not
        // changed.
        _layers.assign(_layerCount, Bitmap(_width, _height, ChannelsOf(_format)));
    }
}

Bitmap& Texture::Edit(int layer) {
    // Must come first: it may need the file or the redraw that are cleared next, and it throws on
    // a bad layer before anything has changed.
    Pixels(layer);
    _file.clear();
    _redraw = {};
    _pieces.clear();
    _version = NextVersion();
    return _layers.at(layer);
}

void Texture::SetRedraw(std::function<Bitmap()> redraw) {
    _redraw = std::move(redraw);
    _file.clear();
}

void Texture::Paste(const Bitmap& piece, int x, int y) {
    if (_kind != TextureKind::Flat) throw std::invalid_argument("A piece is pasted into a flat texture only");
    if (HoldsPixels()) {
        _layers[0].Paste(piece, x, y);
        _file.clear();
        // Earlier pieces no longer tell the whole change, so the device is made to take the full
        // pixels.
        _pieces.clear();
    } else {
        if (!_redraw) throw std::logic_error("A piece is pasted into pixels that cannot be had again");
        if (piece.channels != ChannelsOf(_format) || x < 0 || y < 0 || x + piece.width > _width ||
            y + piece.height > _height) {
            throw std::invalid_argument("The pasted bitmap does not fit");
        }
        // Remembers the version before the first piece; later pieces add to the same run.
        if (_pieces.empty()) _piecesFrom = _version;
        _pieces.push_back({{x, y}, piece});
    }
    _version = NextVersion();
}

// If pieces are pasted at version 7 and make it 8 and then 9, a caller at 7 gets both. One at 8
// gets nothing and needs the whole picture, since the list is not split. The span lasts only until
// the pieces next change.
std::optional<std::span<const Texture::Piece>> Texture::PiecesSince(uint64_t since) const {
    if (_pieces.empty() || since != _piecesFrom) return std::nullopt;
    return _pieces;
}

void Texture::SetPixels(Bitmap bitmap) {
    // Built by push_back because an initializer list would copy the bitmap.
    std::vector<Bitmap> layers;
    layers.push_back(std::move(bitmap));
    Adopt(TextureKind::Flat, std::move(layers));
}

Bitmap& Texture::EditWords(int width, int height) {
    _width = width;
    _height = height;
    // The layer must exist before Edit asks Pixels for it. Resizing keeps the old bytes and zeroes
    // new ones: 256 x 1 texels take 256 * 4 * 4 = 4096 bytes.
    _layers.resize(1);
    _layers[0].bytes.resize(static_cast<size_t>(width) * height * 4 * sizeof(uint32_t));
    return Edit();
}

void Texture::Adopt(TextureKind kind, std::vector<Bitmap> layers) {
    // All checks come before the first member is set, so a throw leaves the texture as it was.
    if (layers.empty() || layers[0].bytes.empty()) throw std::invalid_argument("A texture needs at least one pixel");
    const Bitmap& first = layers[0];
    const bool alike = std::ranges::all_of(layers, [&](const Bitmap& layer) {
        return layer.width == first.width && layer.height == first.height && layer.channels == first.channels;
    });
    if (!alike) throw std::invalid_argument("The layers of a texture differ in size or channels");
    if (kind == TextureKind::Cube && (layers.size() != CubeFaces || first.width != first.height)) {
        throw std::invalid_argument("A cube map needs six square faces");
    }
    _kind = kind;
    _format = first.channels == 1 ? TextureFormat::R8 : TextureFormat::RGBA8;
    _width = first.width;
    _height = first.height;
    // Counted before the move below empties the vector.
    _layerCount = static_cast<int>(layers.size());
    _layers = std::move(layers);
    _file.clear();
    _redraw = {};
    _pieces.clear();
    _version = NextVersion();
}

}  // namespace engine

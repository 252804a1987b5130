#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/base/Math.h"
#include "engine/render/gl/DeviceCopy.h"
#include "engine/render/texture/Bitmap.h"

namespace engine {

struct AssetAddress;

enum class TextureKind { Flat, Array, Cube };
/// R8 samples as opaque grey. Words is four 32-bit words to a texel, for `DataBuffer`.
enum class TextureFormat { RGBA8, R8, Words };
enum class TextureFilter { Point, Bilinear };
enum class TextureWrap { Repeat, Clamp };

struct Sampling {
    TextureFilter filter = TextureFilter::Bilinear;
    TextureWrap wrap = TextureWrap::Repeat;
    bool mipmaps = true;  ///< Smaller copies for the distance; not for what is drawn into or changed often.
};

/// A picture, or layers of pictures of one size, for shaders to sample. The pixels stay readable, and go to the
/// graphics device when the texture is next drawn after a change. Shaders get the bytes as they are.
class Texture {
public:
    /// From ADDRESS.png. After '#' come options parted by commas: "clamp", "point", "nomips", and "layers=N" or "cube"
    /// for a picture that stacks N layers or six faces (+X, -X, +Y, -Y, +Z, -Z) from the top down.
    /// An address in targets/ is the `RenderTexture` that its JSON file describes.
    static Asset<Texture> Load(const AssetAddress& address);

    explicit Texture(Bitmap bitmap, Sampling sampling = {});
    /// Throws std::invalid_argument unless the layers are alike in size and channels.
    Texture(TextureKind kind, std::vector<Bitmap> layers, Sampling sampling = {});
    virtual ~Texture() = default;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    int Width() const { return _width; }
    int Height() const { return _height; }
    Vec2 Size() const { return {_width, _height}; }
    int LayerCount() const { return _layerCount; }
    TextureKind Kind() const { return _kind; }
    TextureFormat Format() const { return _format; }
    int MipCount() const;

    const Sampling& GetSampling() const { return _sampling; }

    /// A picture pasted into a texture whose pixels were let go of, kept until the device takes it in.
    struct Piece {
        Vec2i corner;
        Bitmap pixels;
    };

    /// False for a `RenderTexture`, whose pixels are on the device only.
    bool HasPixels() const { return !_layers.empty() || !_file.empty() || _redraw; }
    /// Whether the pixels are in memory now rather than to be read or drawn again.
    bool HoldsPixels() const { return !_layers.empty(); }
    /// Reads a picture let go of again from its file, or draws it again. Main thread only for such a picture.
    const Bitmap& Pixels(int layer = 0) const;
    /// Lets the pixels go when they are still those of the file they were loaded from, or can be drawn again, which
    /// gives them again when they are next asked for: for when the graphics device has its own copy.
    void LetGoOfPixels() const;
    /// For a change in place that keeps the size. Do not keep the reference.
    Bitmap& Edit(int layer = 0);
    /// Makes this a flat texture of the given picture, of any size.
    void SetPixels(Bitmap bitmap);
    /// For a picture built up on the processor, such as an atlas: it makes the whole picture again, of this size, so
    /// that the pixels need not stay in memory once the device has them. Until the next change of size or `Edit`.
    void SetRedraw(std::function<Bitmap()> redraw);
    /// Copies a picture with as many channels to where its bottom left corner is at x, y, in a flat texture. Once
    /// the pixels are let go of, `redraw` must give the picture with it, and only the piece is kept until the device
    /// takes it in.
    void Paste(const Bitmap& piece, int x, int y);
    /// The pieces that make version `since` into this one, or nothing when the pixels are wanted whole.
    std::optional<std::span<const Piece>> PiecesSince(uint64_t since) const;
    /// The device has the texture as it is now: the pieces go, and so do the pixels of a picture that can be drawn
    /// again or that has mipmaps. Only pictures without them are read on the processor in play, by workers too.
    void TakenByDevice() const;

    /// Differs after every change.
    uint64_t Version() const { return _version; }
    DeviceCopy& OnDevice() const { return _device; }

protected:
    Texture(TextureKind kind, TextureFormat format, int width, int height, int layerCount, Sampling sampling);
    /// Resizes a texture of words; only the bytes of the result mean anything.
    Bitmap& EditWords(int width, int height);

private:
    void Adopt(TextureKind kind, std::vector<Bitmap> layers);
    void ReadAgain() const;

    std::string _name;
    TextureKind _kind = TextureKind::Flat;
    TextureFormat _format = TextureFormat::RGBA8;
    int _width = 0;
    int _height = 0;
    int _layerCount = 1;
    Sampling _sampling;
    mutable std::vector<Bitmap> _layers;
    /// Where unchanged pixels can be read again, or nothing.
    std::string _file;
    std::function<Bitmap()> _redraw;
    mutable std::vector<Piece> _pieces;
    uint64_t _piecesFrom = 0;  ///< The version that the first piece goes on.
    uint64_t _version = NextVersion();
    mutable DeviceCopy _device;
};

/// A texture in the form that properties take, without keeping it alive.
inline Asset<Texture> Borrowed(const Texture& texture) { return {Asset<Texture>(), const_cast<Texture*>(&texture)}; }

}  // namespace engine

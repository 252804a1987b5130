#pragma once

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

    /// False for a `RenderTexture`, whose pixels are on the device only.
    bool HasPixels() const { return !_layers.empty() || !_file.empty(); }
    /// Reads a picture let go of again from its file. Main thread only for such a picture.
    const Bitmap& Pixels(int layer = 0) const;
    /// Lets the pixels go when they are still those of the file they were loaded from, which gives them again when
    /// they are next asked for: for when the graphics device has its own copy.
    void LetGoOfPixels() const;
    /// For a change in place that keeps the size. Do not keep the reference.
    Bitmap& Edit(int layer = 0);
    /// Makes this a flat texture of the given picture, of any size.
    void SetPixels(Bitmap bitmap);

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
    uint64_t _version = NextVersion();
    mutable DeviceCopy _device;
};

/// A texture in the form that properties take, without keeping it alive.
inline Asset<Texture> Borrowed(const Texture& texture) { return {Asset<Texture>(), const_cast<Texture*>(&texture)}; }

}  // namespace engine

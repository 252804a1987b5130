/*
 * Packs pictures side by side on shelves, each of one height, in a texture that grows when a new
 * shelf needs it. Add finds a place, makes room and pastes. The list of redraws is shared with the
 * texture until a picture comes without one.
 */
#include "engine/ui/draw/Atlas.h"

#include "engine/render/texture/Texture.h"

namespace engine {
namespace {

/// The largest texture that every OpenGL ES 3.0 device takes.
constexpr int MaxHeight = 2048;
constexpr int FirstHeight = 64;
/// Empty texels between neighbours, so that filtering never mixes them.
constexpr int Gap = 2;
// Rounding heights up to this lets pictures of nearly the same height share a shelf.
constexpr int ShelfStep = 8;

constexpr Sampling AtlasSampling{.wrap = TextureWrap::Clamp, .mipmaps = false};

}  // namespace

Atlas::Atlas(int width, int channels)
    : _texture(std::make_shared<Texture>(Bitmap(width, FirstHeight, channels), AtlasSampling)) {
    // The list is still empty, but the texture shares it, so pictures added later are redrawn too.
    LetTheTextureRedraw();
}

std::optional<Rect> Atlas::Add(const Bitmap& picture, Redraw again) {
    const Vec2i size(picture.width, picture.height);
    Shelf* shelf = FindShelf(size + Gap);
    if (!shelf) return std::nullopt;

    GrowTo(shelf->y + shelf->height);
    const Vec2i corner(shelf->usedWidth, shelf->y);
    shelf->usedWidth += size.x + Gap;
    if (_pictures && !again) {
        // Held in memory from now on, pixels and all.
        _texture->Pixels();
        // Comes after the pixels are fetched, as they may have to be drawn with it.
        _texture->SetRedraw({});
        _pictures.reset();
    }
    if (_pictures) _pictures->push_back({corner, std::move(again)});
    _texture->Paste(picture, corner.x, corner.y);
    return Rect::FromMinMax(corner, corner + size);
}

Atlas::Shelf* Atlas::FindShelf(Vec2i size) {
    // A picture 21 high needs 23 with its gap and goes on a shelf of 24.
    const int height = (size.y + ShelfStep - 1) / ShelfStep * ShelfStep;
    for (Shelf& shelf : _shelves) {
        if (shelf.height == height && shelf.usedWidth + size.x <= _texture->Width()) return &shelf;
    }
    const int top = _shelves.empty() ? 0 : _shelves.back().y + _shelves.back().height;
    if (top + height > MaxHeight || size.x > _texture->Width()) return nullptr;
    // The pointer holds only until the next shelf is added, as the vector may move.
    return &_shelves.emplace_back(Shelf{top, height});
}

void Atlas::GrowTo(int height) {
    if (height <= _texture->Height()) return;
    const Bitmap& old = _texture->Pixels();
    // Heights are powers of two, so 72 gives 128 and copying stays rare.
    Bitmap grown(old.width, static_cast<int>(std::bit_ceil(static_cast<unsigned>(height))), old.channels);
    grown.Paste(old, 0, 0);
    _texture->SetPixels(std::move(grown));
    // The former redraw holds the old height and would give a bitmap too small.
    LetTheTextureRedraw();
}

void Atlas::LetTheTextureRedraw() {
    if (!_pictures) return;
    const Bitmap& now = _texture->Pixels();
    // Captures the shared list and plain sizes, not the atlas, which may be gone by then.
    _texture->SetRedraw([pictures = _pictures, width = now.width, height = now.height, channels = now.channels] {
        Bitmap all(width, height, channels);
        for (const Placed& picture : *pictures) all.Paste(picture.again(), picture.corner.x, picture.corner.y);
        return all;
    });
}

}  // namespace engine

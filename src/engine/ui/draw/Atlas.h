#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/base/Geometry.h"

namespace engine {

struct Bitmap;
class Texture;

/// A texture that small pictures are packed into, on shelves. It grows upwards, and since places are given in texels,
/// growing moves nothing.
class Atlas {
public:
    /// Gives a picture again as it was added.
    using Redraw = std::function<Bitmap()>;

    Atlas(int width, int channels);

    /// Nothing when there is no room left. While every picture comes with a way to draw it again, the atlas keeps
    /// none of its pixels once the graphics device has them, and the device takes in just the new pictures.
    std::optional<Rect> Add(const Bitmap& picture, Redraw again = {});
    const Asset<Texture>& GetTexture() const { return _texture; }

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int usedWidth = 0;
    };
    struct Placed {
        Vec2i corner;
        Redraw again;
    };
    /// Shared with the texture's way of drawing them all again, which may outlive the atlas.
    using Pictures = std::shared_ptr<std::vector<Placed>>;

    Shelf* FindShelf(Vec2i size);
    void GrowTo(int height);
    void LetTheTextureRedraw();

    Asset<Texture> _texture;
    std::vector<Shelf> _shelves;
    /// Empty once a picture came without a way to draw it again.
    Pictures _pictures = std::make_shared<std::vector<Placed>>();
};

}  // namespace engine

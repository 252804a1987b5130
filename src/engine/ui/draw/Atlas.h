#pragma once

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
    Atlas(int width, int channels);

    /// Nothing when there is no room left.
    std::optional<Rect> Add(const Bitmap& picture);
    const Asset<Texture>& GetTexture() const { return _texture; }

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int usedWidth = 0;
    };

    Shelf* FindShelf(Vec2i size);
    void GrowTo(int height);

    Asset<Texture> _texture;
    std::vector<Shelf> _shelves;
};

}  // namespace engine

/*
 * Pictures become PNG files with the alpha divided out of the colours again, as the format
 * demands. Clear pixels are filled after the conversion to bytes, so those whose alpha rounds to 0
 * are included.
 */
#include "bake/textures/Picture.h"

#include <stb_image_write.h>

#include "engine/base/Color.h"

namespace bake {
namespace {

void SpreadIntoClear(std::vector<Color32>& pixels, Vec2i size) {
    std::vector<bool> known(pixels.size());
    std::vector<int> front;
    for (int i = 0; i < std::ssize(pixels); ++i) {
        if (pixels[i].a > 0) known[i] = true, front.push_back(i);
    }
    // Spreads breadth first from all visible pixels at once, so colour comes from one of the
    // closest. The index stays valid while `front` grows. An entirely clear picture is left as it
    // is.
    for (size_t next = 0; next < front.size(); ++next) {
        const int from = front[next], x = from % size.x;
        // Sideways neighbours need the -1, as their index would otherwise slip into another row.
        for (const int to : {x > 0 ? from - 1 : -1, x + 1 < size.x ? from + 1 : -1, from - size.x, from + size.x}) {
            if (to < 0 || to >= std::ssize(pixels) || known[to]) continue;
            pixels[to] = {pixels[from].r, pixels[from].g, pixels[from].b, 0};
            known[to] = true;
            front.push_back(to);
        }
    }
}

}  // namespace

std::string Picture::ToPng() const {
    std::vector<Color32> bytes;
    bytes.reserve(pixels.size());
    for (const Vec4& pixel : pixels) {
        bytes.push_back(Color::FromVec4({SafeDivide(Vec3(pixel), Vec3(pixel.a)), pixel.a}).ToBytes());
    }
    SpreadIntoClear(bytes, size);

    std::string png;
    const auto append = [](void* to, void* data, int count) {
        static_cast<std::string*>(to)->append(static_cast<char*>(data), count);
    };
    if (!stbi_write_png_to_func(append, &png, size.x, size.y, 4, bytes.data(), 0))
        throw std::runtime_error("cannot encode the picture");
    return png;
}

}  // namespace bake

#pragma once

#include "engine/render/pipeline/Camera.h"
#include "engine/render/pipeline/Rendering.h"
#include "support/EngineTest.h"

namespace engine::test {

inline testing::AssertionResult Shows(Color actual, Color expected, float tolerance = 0.02f) {
    if (MaxComponent(Abs(actual.Rgb() - expected.Rgb())) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the pixel is " << actual.ToHex() << ", not " << expected.ToHex();
}

/// The number of pixels in which two pictures of one size differ visibly.
inline int CountDifferences(const Bitmap& a, const Bitmap& b, float tolerance = 0.02f) {
    int count = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x)
            count += MaxComponent(Abs(a.Pixel(x, y).Rgb() - b.Pixel(x, y).Rgb())) > tolerance;
    }
    return count;
}

/// A small square screen, and a main camera 5 m before the origin that looks along +Z at a black background. It sees
/// from -2 to 2 in X and Y at every depth, with neither anti-aliasing nor glow.
class PictureTest : public EngineTest {
protected:
    static constexpr int ScreenSide = 64;

    PictureTest() {
        Engine::Current().PostEvent(ResizeEvent{{ScreenSide, ScreenSide}});
        RunFrames();
        Rendering::Settings().samples = 1;
        Rendering::Settings().glowStrength = 0;
        camera = Spawn(R"({"tag": "MainCamera", "position": [0, 0, -5], "components": {
            "Camera": {"orthographic": true, "orthographicSize": 2, "background": "#000000"}}})")
                     .GetComponent<Camera>();
    }

    /// The pixel of a screenshot in which a point of the world appears.
    Color At(const Bitmap& picture, Vec3 point) const {
        const Vec3 pixel = camera->WorldToScreenPoint(point);
        return picture.Pixel(FloorToInt(pixel.x), FloorToInt(pixel.y));
    }
    Color At(Vec3 point) const { return At(Rendering::Screenshot(), point); }

    Ref<Camera> camera;
};

}  // namespace engine::test

#pragma once

#include "engine/scene/Scenes.h"
#include "game/painting/brush/SimpleWorldspacePainter.h"
#include "game/painting/layers/InstancedPainterTextureManager.h"
#include "game/painting/progress/PaintableContainer.h"
#include "support/render/PictureTest.h"

namespace fernwick::test {

using namespace engine::test;

/// A mask whose leftmost columns are set.
inline Asset<Texture> MaskOfColumns(int side, int columns) {
    Bitmap bitmap(side, side, 1);
    for (int pixel = 0; pixel < side * side; ++pixel) bitmap.bytes[pixel] = pixel % side < columns ? 255 : 0;
    return std::make_shared<Texture>(std::move(bitmap), Sampling{.mipmaps = false});
}

/// Three paint layers, of which two can be held at once, a hard brush, and stains that are white squares of 2 m.
class PaintingTest : public PictureTest {
protected:
    struct Stain {
        Ref<PaintableContainer> container;
        Ref<InstancedWorldspacePaintable> paintable;
        Ref<PaintableProgressDetector> detector;
        int completions = 0;

        int Layer() const { return paintable->RenderTextureArrayIndex(); }
        void Respawn() const {
            detector->ResetProgress();
            paintable->ResetTexture();
        }
    };

    PaintingTest() {
        layers = Spawn(R"({"components": {
            "PersistentUpdateService": {}, "PersistentUpdateServiceInstaller": {"persistentUpdateService": "."},
            "InstancedPainterTextureManager": {
                "sharedRenderTexture": {"width": 32, "height": 32, "layers": 3}, "instanceCount": 3, "cachedCount": 2},
            "InstancedPainterTextureManagerInstaller": {"instancedPainterTextureManager": "."}}})")
                     .GetComponent<InstancedPainterTextureManager>();
        brush = SpawnBrush("materials/painting/wipe");
    }

    static Ref<SimpleWorldspacePainter> SpawnBrush(std::string_view material, std::string_view more = "") {
        return Spawn(fmt::format(R"({{"components": {{"SimpleWorldspacePainter": {{{} "paintMaterial": "{}",
            "brushSize": 0.25, "brushHardness": 1, "brushSegmentLengthLimit": 0.7}}}}}})",
                                 more, material))
            .GetComponent<SimpleWorldspacePainter>();
    }

    /// It faces the camera.
    Stain& SpawnStain(std::string_view detector = R"({"progressThreshold": 0.9, "clearOnComplete": true})") {
        SceneObject& object = Spawn(fmt::format(R"({{"scale": 2, "components": {{
            "MeshRenderer": {{"mesh": "primitives#quad", "material": {{"base": "materials/painting/stain",
                "properties": {{"_LightInfluence": 0, "_Cull": "Off"}}}}}},
            "InstancedWorldspacePaintable": {{"continuousTracker": true}},
            "PaintableProgressDetector": {}, "PaintableContainer": {{}}}}}})",
                                                detector));
        Stain& stain = _stains.emplace_back(Stain{object.GetComponent<PaintableContainer>(),
                                                  object.GetComponent<InstancedWorldspacePaintable>(),
                                                  object.GetComponent<PaintableProgressDetector>()});
        stain.paintable->SetCompareTexture(MaskOfColumns(32, 32));
        stain.paintable->CreateComparer();
        stain.detector->PaintingCompleted.Add([&stain] { ++stain.completions; });
        return stain;
    }

    /// One frame of a stroke.
    void Dab(const Stain& stain, Vec3 point, float size = -1) {
        brush->Draw(*stain.container, point, size);
        RunFrames();
    }

    /// One dab from far to the left that covers this share of the stain, and the time to measure it.
    void Wipe(const Stain& stain, float share) {
        Dab(stain, {-101, 0, 0}, 100 + 2 * share + 0.01f);
        RunFrames(12);
    }

    /// The share of a layer that is fully red.
    float PaintIn(int layer) const {
        const Bitmap pixels = layers->SharedRenderTexture()->Read(layer);
        int painted = 0;
        for (size_t red = 0; red < pixels.bytes.size(); red += 4) painted += pixels.bytes[red] == 255;
        return static_cast<float>(painted) / static_cast<float>(pixels.width * pixels.height);
    }

    /// 1 where a stain shows and 0 where there is none.
    float Dirt(Vec3 point) const { return At(point).g; }

    Ref<InstancedPainterTextureManager> layers;
    Ref<SimpleWorldspacePainter> brush;

private:
    std::deque<Stain> _stains;
};

}  // namespace fernwick::test

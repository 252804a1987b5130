/*
 * Times the interface: refreshing and submitting a crowded canvas, with and without a changing
 * text, and filling glyph atlases. The canvas benchmarks share a fixture that owns the engine and
 * the screen, and differ only in the script it runs before each refresh.
 */
#include "Yardstick.h"
#include "engine/render/pipeline/CommandBuffer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/draw/UiAtlases.h"
#include "engine/ui/text/Font.h"

namespace engine::bench {
namespace {

/// A canvas far busier than the HUD: 120 objects, with a text on each of 40 buttons.
class BusyCanvas {
public:
    BusyCanvas() {
        for (int index = 0; index < 40; ++index) Instantiate(*Assets::Load<Prefab>("ui/button"), &_root);
        // One step before timing, so that the new buttons' first frame is not measured.
        _engine.Step();
    }

    Text& Label() const { return *_root.GetComponentInChildren<Text>(); }

    /// What a frame asks of the canvas, short of the drawing itself. `script` runs before each.
    void Measure(benchmark::State& state, const std::function<void()>& script) {
        Canvas& canvas = *_root.GetComponent<Canvas>();
        CommandBuffer commands;
        MeasureInYardsticks(state, [&] {
            script();
            canvas.Refresh();
            // Without this the commands would pile up over the frames, and the draws counted below
            // would be those of all of them.
            commands.Clear();
            canvas.Submit(commands);
        });
        state.counters["draws"] = static_cast<double>(commands.Commands().size());
    }

private:
    Engine _engine{{.manualClock = true}};
    // Must stay below the engine: members are initialised in order, and the screen is created in
    // it.
    SceneObject& _root = Instantiate(*Assets::Load<Prefab>("ui/screen"));
};

void CanvasUnchanged(benchmark::State& state) {
    BusyCanvas().Measure(state, [] {});
}
BENCHMARK(CanvasUnchanged)->Unit(benchmark::kMicrosecond);

void CanvasWithARunningCounter(benchmark::State& state) {
    BusyCanvas canvas;
    int count = 0;
    // Only one label of the forty changes, and it differs in every frame: 999 is followed by 0.
    canvas.Measure(state, [&] { canvas.Label().SetText(std::to_string(++count % 1000)); });
}
BENCHMARK(CanvasWithARunningCounter)->Unit(benchmark::kMicrosecond);

void GlyphsOfAscii(benchmark::State& state) {
    const Asset<Font> font = Assets::Load<Font>(Font::DefaultAddress);
    MeasureInYardsticks(state, [&] {
        // New atlases each time, so that none of the 94 characters is found already placed by an
        // earlier iteration.
        UiAtlases atlases;
        for (char32_t code = U'!'; code <= U'~'; ++code) atlases.Find(font, code);
    });
}
BENCHMARK(GlyphsOfAscii)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine::bench

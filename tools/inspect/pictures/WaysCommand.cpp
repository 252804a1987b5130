/*
 * Opens a scene in a scratch engine, draws its first frames and writes the ways of drawing that
 * Rendering recorded to a file. Run does this in one pass, and PrepareWays binds the scene, the
 * number of frames and the output path to its fields.
 */
#include <fstream>

#include <CLI/CLI.hpp>

#include "engine/render/pipeline/Rendering.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scenes.h"
#include "inspect/frame/Command.h"
#include "inspect/frame/ScratchEngine.h"

namespace inspect {

using namespace engine;

namespace {

struct WaysArguments {
    void Run() const {
        const ScratchEngine engine;
        // The frames draw as a window's do.
        Engine::Current().SetDrawsMainCamera(true);
        // Recording is switched on before the scene starts, so that its very first frame is
        // covered.
        Rendering::RecordWays(true);
        Scenes::Start(scene);
        for (int frame = 0; frame < frames; ++frame) Engine::Current().Step();
        const std::string text = gl::ToText({Rendering::RecordedWays()});
        std::ofstream file(out, std::ios::binary);
        file << text;
        // A file that could not be opened is caught here as well, since the stream then stays in
        // its failed state.
        if (!file.flush()) throw std::runtime_error("Cannot write " + out);
        fmt::print("{} ways in the first {} frames\n", Rendering::RecordedWays().size(), frames);
    }

    std::string scene = "MainScene";
    std::string out;
    int frames = 2;
};

Command::Run PrepareWays(CLI::App& app) {
    const auto arguments = std::make_shared<WaysArguments>();
    app.add_option("--scene", arguments->scene, "The scene to open");
    app.add_option("--frames", arguments->frames, "Its frames to draw")->check(CLI::Range(1, 100));
    app.add_option("--out", arguments->out, "The list to write, such as content/config/first_frame_ways.json")
        ->required();
    return [arguments] { arguments->Run(); };
}

const bool Registered = Register({"ways", "Lists the ways of drawing of a scene's first frames", PrepareWays});

}  // namespace
}  // namespace inspect

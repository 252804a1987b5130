/*
 * Turns the command line into window and engine settings, builds the engine from them, starts the
 * first scene and runs the frames. The options write straight into local variables, so nothing may
 * read those before the parse is done. An exception on the way is logged and becomes a failing
 * exit code.
 */
#include <random>

#include <CLI/CLI.hpp>

#include "app/Version.h"
#include "app/microphone/FileMicrophone.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/render/pipeline/Rendering.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scenes.h"

using namespace engine;

int main(int argc, char** argv) try {
    WindowSettings window{.title = "Club Fernwick"};
    EngineSettings settings{.seed = std::random_device()(), .version = fernwick::Version()};
    // Holds the window's default size until --size replaces it: "1280x720" is split at the x into
    // 1280 and 720, and the range check applies to each.
    std::pair<int, int> size{window.size.x, window.size.y};
    std::string scene;
    // Stays empty without --frames, which keeps a count of 0 apart from no count.
    std::optional<int> frames;
    bool touch = false;
    std::string microphone;

    CLI::App options("Club Fernwick: somebody has to clean up after the party.");
    options.set_version_flag("--version", "Club Fernwick " + settings.version);
    options.add_option("--size", size, "The window's size in pixels")
        ->delimiter('x')
        ->option_text("WxH")
        ->check(CLI::Range(64, 16384));
    options.add_flag("--full-screen", window.fullScreen, "Cover the whole desktop");
    options.add_flag("--touch", touch, "Play with the touch controls, the mouse being a finger");
    options.add_option("--data-dir", settings.dataFolder, "Keep saves and settings in this folder");
    options.add_option("--seed", settings.seed, "Seed of the random draws");
    options.add_option("--scene", scene, "Start in this scene, skipping the splash");
    options.add_option("--frames", frames, "Quit after this many frames")->check(CLI::NonNegativeNumber);
    options.add_option("--microphone", microphone, "Hear this WAV or Ogg file, round and round, as the microphone")
        ->option_text("FILE");
    // Returns from main by itself on a bad option, and also for --help and --version, so none of
    // these gets as far as making an engine.
    CLI11_PARSE(options, argc, argv);

    window.size = {size.first, size.second};
    settings.window = window;
    Engine engine(settings);
    Rendering::BuildFirstFramesAhead();
    Rendering::PrepareEachScene(true);
    if (touch) Input::ForceTouchMode();
    if (!microphone.empty()) Audio::SetMicrophone(std::make_unique<fernwick::FileMicrophone>(microphone));
    Scenes::Start(scene.empty() ? Scenes::NameAt(0) : scene);
    engine.Run(frames);
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    // The locals of a function's try block are destroyed before its handler runs, so the engine is
    // already gone here.
    Log::Error("{}", error.what());
    return EXIT_FAILURE;
}

/*
 * Runs an engine in a fresh temporary folder and removes the folder afterwards.
 */
#include "inspect/frame/ScratchEngine.h"

#include <cstdlib>

namespace inspect {

ScratchEngine::ScratchEngine(engine::Vec2i screenSize) {
    std::string pattern = std::filesystem::temp_directory_path() / "fernwick-inspect-XXXXXX";
    // mkdtemp writes the real name over the X's, so the text is the folder's path from here on.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("Cannot make a folder like " + pattern);
    _dataFolder = pattern;
    _engine.emplace(
        engine::EngineSettings{.screenSize = screenSize, .manualClock = true, .seed = 1, .dataFolder = _dataFolder});
}

ScratchEngine::~ScratchEngine() {
    // The engine must end before its data folder goes.
    _engine.reset();
    std::error_code ignored;
    std::filesystem::remove_all(_dataFolder, ignored);
}

}  // namespace inspect

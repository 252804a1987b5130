#pragma once

#include "engine/scene/Engine.h"

namespace inspect {

/// A windowless engine on the manual clock, with a data folder of its own: looking at the game leaves the player's
/// saves alone, and shows the same thing every time.
class ScratchEngine {
public:
    explicit ScratchEngine(engine::Vec2i screenSize = {1280, 720});
    ~ScratchEngine();

private:
    std::filesystem::path _dataFolder;
    std::optional<engine::Engine> _engine;
};

}  // namespace inspect

#pragma once

#include <filesystem>
#include <fstream>

namespace engine::test {}

namespace fernwick::test {

using namespace engine::test;

/// Saves in `folder` a player who has done the boss's three quests and heard his last word, written as the game writes
/// it, so that the club reads it as a player's own and opens on a night after the tutorial.
inline void SaveFinishedTutorial(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "save_data.json")
        << R"({"CompletedQuests": {"boss": ["tutorial_mop", "tutorial_trash", "tutorial_cash_out",)"
           R"( "__container_completion__"]}, "UnlockedDoors": ["janitor"]})";
}

}  // namespace fernwick::test

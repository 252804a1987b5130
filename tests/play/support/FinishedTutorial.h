#pragma once

#include <filesystem>
#include <fstream>

namespace engine::test {}

namespace fernwick::test {

using namespace engine::test;

/// Saves in `folder` a player who has done the boss's three quests and heard his last word, written as the game writes
/// it, so that the club reads it as a player's own and opens on a night after the tutorial. The reward cases in the
/// janitor's room are open too, so that their gadgets are at hand, as they would be for one who has played a while;
/// the cases' own tests start from a save without them. The tutorial's night ends with its cash out, which moves a
/// player on to day 1; a test that opens such a later night gives that `day`, one that counts the days from the club's
/// first keeps 0.
inline void SaveFinishedTutorial(const std::filesystem::path& folder, int day = 0) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "save_data.json")
        << R"({"CompletedQuests": {"boss": ["tutorial_mop", "tutorial_trash", "tutorial_cash_out",)"
           R"( "__container_completion__"]}, "UnlockedDoors": ["janitor"], "TaskItemAdMigrationDone": true,)"
           R"( "CompletedTaskItems": ["case_toilets", "case_full_clean", "case_dancer_knockout", "case_smoke",)"
           R"( "case_money", "case_aquarium", "case_shark", "case_drums", "case_bowling", "case_boxing", "case_darts",)"
           R"( "case_billiards"], "CurrentDay": )"
        << day << "}";
}

}  // namespace fernwick::test

#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/assets/Data.h"
#include "game/core/Game.h"

namespace fernwick {

/// All that the game remembers of the player's progress.
struct SaveData {
    /// Holds no id twice.
    using Ids = std::vector<std::string>;

    /// A field that is absent keeps its fresh value; one of the wrong type throws `ContentError`.
    static SaveData FromData(const Data& record);
    Data ToData() const;

    bool operator==(const SaveData&) const = default;

    bool soundEnabled = true;
    int playerMoney = 0;
    std::map<std::string, Ids> completedQuests;  ///< By the id of who gives them.
    Ids unlockedTools;
    Ids unlockedDoors;
    Ids unlockedEvents;
    int bowlingHighScore = 0;
    int dartsHighScore = 0;
    int dartsBoardScore = 0;  ///< The running score of free play.
    int drumsHighScore = 0;
    int djHighScore = 0;
    int boxingHighScore = 0;
    int vipMinigameHighScore = 0;
    Ids completedConditions;
    std::map<std::string, int> conditionCounts;
    Ids completedTaskItems;
    bool taskItemAdMigrationDone = false;
    std::map<int, int> incomeCounts;  ///< Today's, by the number of the `IncomeType`.
    std::map<int, int> incomeLifetimeCounts;
    int currentDay = 0;  ///< The first day is 0.
    /// Tonight's messes that the player has cleaned and been paid for, by the path of each in the club: they stay
    /// clean through a restart, until the night is cashed out or they are dirtied again.
    Ids cleanedMesses;
};

}  // namespace fernwick

/*
 * Offers the rest of the game named questions and changes over a single saved record. Lists of ids
 * go through Holds and Add, plain numbers through Store or Raise, and the changing helpers save by
 * themselves. The record is loaded once, by Initialize or by an earlier call, and from then on the
 * copy in memory is what counts; the file only follows it.
 */
#pragma once

#include "engine/scene/services/Service.h"
#include "game/core/Game.h"
#include "game/core/enums/IncomeType.h"
#include "game/progress/save/SaveData.h"
#include "game/progress/save/SaveFile.h"

namespace fernwick {

/// Holds the player's progress, from its first use on, and has it written whenever it changes. An empty id is warned
/// of and changes nothing.
class SaveService final : public Service {
public:
    // Also the stem of the file's name, so with another value the game would not find existing
    // progress.
    static constexpr std::string_view SaveKey = "save_data";

    // Only settles where the file is; the record is not read until GetSaveData is first called.
    SaveService();

    /// Whoever changes it directly calls `Save` afterwards.
    SaveData& GetSaveData();
    // Queues the whole record, not just what changed, and does not wait for the disk.
    void Save();

    // Quests are kept per giver, so the same quest name under two container ids counts as two
    // quests. Only the container id is checked for being empty.
    bool IsQuestComplete(const std::string& containerId, const std::string& questName);
    void MarkQuestComplete(const std::string& containerId, const std::string& questName);
    void UnmarkQuestComplete(const std::string& containerId, const std::string& questName);

    // The last argument of Holds and Add only names the id in the warning about an empty one.
    bool IsToolUnlocked(const std::string& id) { return Holds(GetSaveData().unlockedTools, id, "toolId"); }
    void MarkToolUnlocked(const std::string& id) { Add(GetSaveData().unlockedTools, id, "toolId"); }
    bool IsDoorUnlocked(const std::string& id) { return Holds(GetSaveData().unlockedDoors, id, "doorId"); }
    void MarkDoorUnlocked(const std::string& id) { Add(GetSaveData().unlockedDoors, id, "doorId"); }
    bool IsEventUnlocked(const std::string& id) { return Holds(GetSaveData().unlockedEvents, id, "eventId"); }
    void MarkEventUnlocked(const std::string& id) { Add(GetSaveData().unlockedEvents, id, "eventId"); }
    bool IsConditionCompleted(const std::string& id) {
        return Holds(GetSaveData().completedConditions, id, "conditionId");
    }
    void MarkConditionCompleted(const std::string& id) { Add(GetSaveData().completedConditions, id, "conditionId"); }
    bool IsTaskItemCompleted(const std::string& id) {
        return Holds(GetSaveData().completedTaskItems, id, "taskItemId");
    }
    void MarkTaskItemCompleted(const std::string& id) { Add(GetSaveData().completedTaskItems, id, "taskItemId"); }

    int GetConditionCount(const std::string& conditionId);
    void SetConditionCount(const std::string& conditionId, int count);

    // Only a score that beats the stored one is taken.
    int GetBowlingHighScore() { return GetSaveData().bowlingHighScore; }
    void TrySetBowlingHighScore(int score) { Raise(GetSaveData().bowlingHighScore, score); }
    int GetDartsHighScore() { return GetSaveData().dartsHighScore; }
    void TrySetDartsHighScore(int score) { Raise(GetSaveData().dartsHighScore, score); }
    int GetDrumsHighScore() { return GetSaveData().drumsHighScore; }
    void TrySetDrumsHighScore(int score) { Raise(GetSaveData().drumsHighScore, score); }
    int GetDjHighScore() { return GetSaveData().djHighScore; }
    void TrySetDjHighScore(int score) { Raise(GetSaveData().djHighScore, score); }
    int GetBoxingHighScore() { return GetSaveData().boxingHighScore; }
    void TrySetBoxingHighScore(int score) { Raise(GetSaveData().boxingHighScore, score); }
    int GetVipMinigameHighScore() { return GetSaveData().vipMinigameHighScore; }
    void TrySetVipMinigameHighScore(int score) { Raise(GetSaveData().vipMinigameHighScore, score); }

    int GetDartsBoardScore() { return GetSaveData().dartsBoardScore; }
    // Unlike the best scores, this one may also go down, so it is stored whatever it was before.
    void SetDartsBoardScore(int score) { Store(GetSaveData().dartsBoardScore, score); }
    bool IsTaskItemAdMigrationDone() { return GetSaveData().taskItemAdMigrationDone; }
    void MarkTaskItemAdMigrationDone();

    int GetIncomeCount(IncomeType type);
    // Today's count and the lifetime count are separate: setting one does not touch the other.
    void SetIncomeCount(IncomeType type, int count);
    int GetIncomeLifetimeCount(IncomeType type);
    void SetIncomeLifetimeCount(IncomeType type, int count);

    bool IsMessCleaned(const std::string& path) { return Holds(GetSaveData().cleanedMesses, path, "messPath"); }
    void MarkMessCleaned(const std::string& path) { Add(GetSaveData().cleanedMesses, path, "messPath"); }
    /// Dirty again: it may come back after a restart.
    void UnmarkMessCleaned(const std::string& path);
    /// A new night: what was cleaned in the last may all come back.
    void ForgetCleanedMesses();

    int GetCurrentDay() { return GetSaveData().currentDay; }
    // Changes the number alone. Today's income counts and the cleaned messes stay until they are
    // reset by calls of their own.
    void SetCurrentDay(int day) { Store(GetSaveData().currentDay, day); }
    /// Only to the record: the balance in play is `MoneySystem`'s.
    void AddMoney(int amount);

private:
    // Loads at once, so that the first question asked in play does not have to wait for the disk.
    void Initialize() override { GetSaveData(); }

    static bool Holds(const SaveData::Ids& ids, const std::string& id, std::string_view idName);
    // The list must be one inside the held record, because Save writes that record and nothing
    // else. The same goes for the fields given to Store and Raise.
    void Add(SaveData::Ids& ids, const std::string& id, std::string_view idName);
    // Saves even when the value is the same as before.
    void Store(int& field, int value);
    void Raise(int& best, int score);

    // Receives each record as a value of its own, so later changes to the progress do not alter a
    // version that is waiting to be written.
    SaveFile _file;
    // Empty until the first GetSaveData and not emptied again, so the references it returns hold
    // for as long as the service lives.
    std::optional<SaveData> _saveData;
};

}  // namespace fernwick

/*
 * Converts the player's progress to a keyed record and back. One list of fields drives both
 * directions, so a field named there is read as well as written. On the way in, scores are mended
 * first and then each field is read over its fresh value; on the way out, each field is encoded by
 * the shape of its type.
 */
#include "game/progress/save/SaveData.h"

#include <cmath>
#include <limits>

#include "engine/assets/Codec.h"
#include "engine/base/Log.h"

namespace fernwick {

namespace {

/// The names are those in players' files, and must never change.
template <class Save, class Visit>
void ForEachField(Save& save, Visit visit) {
    visit("SoundEnabled", save.soundEnabled);
    visit("PlayerMoney", save.playerMoney);
    visit("CompletedQuests", save.completedQuests);
    visit("UnlockedTools", save.unlockedTools);
    visit("UnlockedDoors", save.unlockedDoors);
    visit("UnlockedEvents", save.unlockedEvents);
    visit("BowlingHighScore", save.bowlingHighScore);
    visit("DartsHighScore", save.dartsHighScore);
    visit("DartsBoardScore", save.dartsBoardScore);
    visit("DrumsHighScore", save.drumsHighScore);
    visit("DjHighScore", save.djHighScore);
    visit("BoxingHighScore", save.boxingHighScore);
    visit("VipMinigameHighScore", save.vipMinigameHighScore);
    visit("CompletedConditions", save.completedConditions);
    visit("ConditionCounts", save.conditionCounts);
    visit("CompletedTaskItems", save.completedTaskItems);
    visit("TaskItemAdMigrationDone", save.taskItemAdMigrationDone);
    visit("IncomeCounts", save.incomeCounts);
    visit("IncomeLifetimeCounts", save.incomeLifetimeCounts);
    visit("CurrentDay", save.currentDay);
    visit("CleanedMesses", save.cleanedMesses);
}

template <class Value>
Data Encode(const Value& value) {
    if constexpr (std::is_same_v<Value, SaveData::Ids>) {
        Data list = Data::Array();
        for (const std::string& id : value) list.Push(id);
        return list;
    } else if constexpr (requires { typename Value::mapped_type; }) {
        Data map = Data::Object();
        // Keys become text, so an income count under the number 3 is stored under "3". The entries
        // go through Encode again: a list of quest ids takes the branch above, a plain count the
        // one below.
        for (const auto& [key, entry] : value) map.Set(fmt::to_string(key), Encode(entry));
        return map;
    } else {
        return value;
    }
}

/// The games' bests and the dart board's total: a damaged one costs only itself, not the whole save.
constexpr std::string_view Scores[] = {"BowlingHighScore", "DartsHighScore",  "DartsBoardScore",     "DrumsHighScore",
                                       "DjHighScore",      "BoxingHighScore", "VipMinigameHighScore"};

/// A score that is no whole number, or is below 0, reads as 0.
Data WithSoundScores(const Data& record) {
    Data mended = record;
    for (const std::string_view name : Scores) {
        // An absent score is left absent, so that it keeps its fresh value without a warning.
        if (!record.Has(name)) continue;
        const Data& value = record[name];
        // 12 passes, while 12.5, -1 and 3000000000 do not: the last is whole but too large for an
        // int.
        if (value.IsNumber() && value.Number() >= 0 && value.Number() <= std::numeric_limits<int>::max() &&
            value.Number() == std::floor(value.Number()))
            continue;
        Log::Warning("The saved {} is {}, not a score; it reads as 0", name, value.ToString());
        mended.Set(name, 0);
    }
    return mended;
}

}  // namespace

SaveData SaveData::FromData(const Data& stored) {
    if (!stored.IsObject()) stored.Fail("expected a record");
    const Data record = WithSoundScores(stored);
    SaveData save;
    // The field's own fresh value is the fallback. A throw here abandons the local save, so no
    // half-read progress reaches the caller.
    ForEachField(save, [&](std::string_view name, auto& field) { field = record.Get(name, field); });
    return save;
}

Data SaveData::ToData() const {
    Data record;
    // Fields that still have their fresh value are written too.
    ForEachField(*this, [&](std::string_view name, const auto& field) { record.Set(name, Encode(field)); });
    return record;
}

}  // namespace fernwick

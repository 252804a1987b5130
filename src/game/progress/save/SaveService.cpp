/*
 * Keeps one SaveData in memory, reads it from disk at first need and hands a full record to
 * SaveFile when a method here changes it. Reading and editing both go through GetSaveData, so
 * whichever call comes first does the loading. The helpers at the end hold the shared rules for
 * ids, plain numbers and best scores, and do the saving for their callers.
 */
#include "game/progress/save/SaveService.h"

#include "engine/platform/Paths.h"

namespace fernwick {
namespace {

bool IsUsable(const std::string& id, std::string_view idName) {
    if (id.empty()) Log::Warning("SaveService: {} is null or empty", idName);
    return !id.empty();
}

// Uses find because operator[] would add an entry to the save just for being asked. A missing key
// gives an empty value, which is 0 for a count.
template <class Map>
typename Map::mapped_type ValueOrEmpty(const Map& map, const typename Map::key_type& key) {
    const auto found = map.find(key);
    return found != map.end() ? found->second : typename Map::mapped_type();
}

}  // namespace

SaveService::SaveService() : _file(Paths::DataFolder() / fmt::format("{}.json", SaveKey)) {}

SaveData& SaveService::GetSaveData() {
    if (!_saveData) {
        // Filled before loading for two reasons: a failed load leaves a fresh game, and Save below
        // calls GetSaveData again, which would recurse without end if this were still empty.
        _saveData.emplace();
        // The assignment happens only once FromData has returned, so a refused record leaves the
        // fresh values alone.
        _file.Load([this](const Data& record) { _saveData = SaveData::FromData(record); });
        // Also after a good load, so that a file which was set aside is replaced at once.
        Save();
    }
    return *_saveData;
}

void SaveService::Save() { _file.Write(GetSaveData().ToData()); }

// Asked by every giver of quests as it idles: read in place, not from a copy of the giver's list.
bool SaveService::IsQuestComplete(const std::string& containerId, const std::string& questName) {
    if (!IsUsable(containerId, "containerId")) return false;
    const auto& completed = GetSaveData().completedQuests;
    const auto found = completed.find(containerId);
    return found != completed.end() && std::ranges::count(found->second, questName) > 0;
}

void SaveService::MarkQuestComplete(const std::string& containerId, const std::string& questName) {
    if (!IsUsable(containerId, "containerId")) return;
    // The check keeps a quest from being listed twice. For a giver's first quest, operator[]
    // creates the list.
    if (!IsQuestComplete(containerId, questName)) GetSaveData().completedQuests[containerId].push_back(questName);
    Save();
}

void SaveService::UnmarkQuestComplete(const std::string& containerId, const std::string& questName) {
    // This also turns away an empty giver's id, and keeps operator[] below from creating a list
    // for an unknown giver.
    if (!IsQuestComplete(containerId, questName)) return;
    std::erase(GetSaveData().completedQuests[containerId], questName);
    Save();
}

int SaveService::GetConditionCount(const std::string& conditionId) {
    return IsUsable(conditionId, "conditionId") ? ValueOrEmpty(GetSaveData().conditionCounts, conditionId) : 0;
}

void SaveService::SetConditionCount(const std::string& conditionId, int count) {
    if (IsUsable(conditionId, "conditionId")) Store(GetSaveData().conditionCounts[conditionId], count);
}

void SaveService::MarkTaskItemAdMigrationDone() {
    // exchange returns the old value: the first call sees false and saves, later ones see true and
    // write nothing.
    if (!std::exchange(GetSaveData().taskItemAdMigrationDone, true)) Save();
}

int SaveService::GetIncomeCount(IncomeType type) { return ValueOrEmpty(GetSaveData().incomeCounts, int(type)); }

void SaveService::SetIncomeCount(IncomeType type, int count) { Store(GetSaveData().incomeCounts[int(type)], count); }

int SaveService::GetIncomeLifetimeCount(IncomeType type) {
    return ValueOrEmpty(GetSaveData().incomeLifetimeCounts, int(type));
}

void SaveService::SetIncomeLifetimeCount(IncomeType type, int count) {
    Store(GetSaveData().incomeLifetimeCounts[int(type)], count);
}

void SaveService::UnmarkMessCleaned(const std::string& path) {
    if (std::erase(GetSaveData().cleanedMesses, path) > 0) Save();
}

void SaveService::ForgetCleanedMesses() {
    if (SaveData::Ids& cleaned = GetSaveData().cleanedMesses; !cleaned.empty()) {
        cleaned.clear();
        Save();
    }
}

void SaveService::AddMoney(int amount) {
    int& money = GetSaveData().playerMoney;
    // Added in 64 bits, as an int could overflow: 2147483000 plus 1000 does not fit, so the
    // balance stays as it was and nothing is saved.
    if (const int64_t sum = int64_t{money} + amount; std::in_range<int>(sum)) Store(money, static_cast<int>(sum));
}

bool SaveService::Holds(const SaveData::Ids& ids, const std::string& id, std::string_view idName) {
    return IsUsable(id, idName) && std::ranges::count(ids, id) > 0;
}

// Adding an id again is harmless: it neither makes a second entry nor causes a write.
void SaveService::Add(SaveData::Ids& ids, const std::string& id, std::string_view idName) {
    if (!IsUsable(id, idName) || std::ranges::count(ids, id) > 0) return;
    ids.push_back(id);
    Save();
}

void SaveService::Store(int& field, int value) {
    field = value;
    Save();
}

// An equal score is no improvement: with a best of 120, another 120 writes nothing and 121 is
// stored.
void SaveService::Raise(int& best, int score) {
    if (score > best) Store(best, score);
}

}  // namespace fernwick

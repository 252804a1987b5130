/*
 * Puts plain functions in front of one shared PreferenceStore. Reading or changing a preference
 * opens it, while Save, Flush and Close leave an unopened one alone.
 */
#include "engine/platform/Preferences.h"

#include <optional>

#include "engine/platform/Paths.h"
#include "engine/platform/PreferenceStore.h"

namespace engine {
namespace {

std::optional<PreferenceStore> openStore;

PreferenceStore& Store() {
    // The folder is looked up only here, so the application name and data folder must be set
    // before the first preference is touched. A later change counts only after Close.
    if (!openStore) openStore.emplace(Paths::ConfigFolder() / "preferences.txt");
    return *openStore;
}

}  // namespace

int Preferences::GetInt(std::string_view key, int fallback) { return Store().Get(key, fallback); }
float Preferences::GetFloat(std::string_view key, float fallback) { return Store().Get(key, fallback); }
std::string Preferences::GetString(std::string_view key, std::string fallback) {
    return Store().Get(key, std::move(fallback));
}

void Preferences::SetInt(std::string_view key, int value) { Store().Set(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { Store().Set(key, value); }
void Preferences::SetString(std::string_view key, std::string value) { Store().Set(key, std::move(value)); }

bool Preferences::Has(std::string_view key) { return Store().Has(key); }
void Preferences::Delete(std::string_view key) { Store().Delete(key); }
void Preferences::DeleteAll() { Store().DeleteAll(); }

// A store that was never opened has nothing to save, which counts as success.
bool Preferences::Save() { return !openStore || openStore->Save(); }
bool Preferences::Flush() { return !openStore || openStore->Flush(); }

void Preferences::Close() {
    Save();
    // Destroying the store waits for its writer, so the next use cannot read the file before this
    // save is finished.
    openStore.reset();
}

}  // namespace engine

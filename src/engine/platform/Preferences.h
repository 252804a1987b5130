#pragma once

#include <string>
#include <string_view>

/// The player's small settings, read from the config folder on first use. Main thread only.
/// A missing key, or one that holds another type, reads as the fallback.
namespace engine::Preferences {

int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);
std::string GetString(std::string_view key, std::string fallback = {});

void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string value);

bool Has(std::string_view key);
void Delete(std::string_view key);
void DeleteAll();

/// Hands the changes to be written, without waiting for the disk. False when the file may not be written.
bool Save();
/// Saves, and waits until that is on disk or has failed to get there.
bool Flush();
/// Saves, waits until that is on disk, and lets go of the file: the next use reads it again. The engine does this as it
/// shuts down.
void Close();

}  // namespace engine::Preferences

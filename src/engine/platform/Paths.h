#pragma once

#include <filesystem>

/// Where the game keeps and finds its files. The player's folders may not exist yet; writing through Files makes them.
namespace engine::Paths {

/// Names the game's folder below the XDG folders. The default is "club-fernwick".
void SetApplicationName(std::string name);

/// Keeps both saves and settings in this folder. An empty path goes back to the XDG folders.
void SetDataFolder(const std::filesystem::path& folder);

/// For saves and other things that the game writes by itself.
std::filesystem::path DataFolder();
/// For settings.
std::filesystem::path ConfigFolder();

/// The folder that holds the running program.
std::filesystem::path ProgramFolder();

}  // namespace engine::Paths

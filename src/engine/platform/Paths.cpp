/*
 * Works out the player's folders and the program's own on each call, without creating any. The
 * application name and the chosen folder are plain globals that the setters replace, so a path
 * handed out earlier does not follow a later change.
 */
#include "engine/platform/Paths.h"

#include <cstdlib>

#include <pwd.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string applicationName = "club-fernwick";
fs::path chosenFolder;

/// Empty unless it is set to an absolute path, as the XDG rules ask.
fs::path FolderFromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    return value && value[0] == '/' ? value : fs::path();
}

fs::path HomeFolder() {
    // A relative HOME counts as unset, and the user's entry in the password database is asked
    // instead.
    if (fs::path home = FolderFromEnvironment("HOME"); !home.empty()) return home;
    const passwd* user = getpwuid(getuid());
    return user ? user->pw_dir : fs::current_path();
}

// With neither a chosen folder nor the variable, a home of /home/p gives
// /home/p/.local/share/club-fernwick for data. A chosen folder is returned as it is, without the
// application name.
fs::path PlayerFolder(const char* variable, const char* belowHome) {
    if (!chosenFolder.empty()) return chosenFolder;
    const fs::path root = FolderFromEnvironment(variable);
    return (root.empty() ? HomeFolder() / belowHome : root) / applicationName;
}

}  // namespace

void Paths::SetApplicationName(std::string name) { applicationName = std::move(name); }
// Resolved at once, so a later change of working directory does not move it. An empty path stays
// empty, which is what PlayerFolder tests for.
void Paths::SetDataFolder(const fs::path& folder) { chosenFolder = folder.empty() ? folder : fs::absolute(folder); }

fs::path Paths::DataFolder() { return PlayerFolder("XDG_DATA_HOME", ".local/share"); }
fs::path Paths::ConfigFolder() { return PlayerFolder("XDG_CONFIG_HOME", ".config"); }
fs::path Paths::ProgramFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

}  // namespace engine

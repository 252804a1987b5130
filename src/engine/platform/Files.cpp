#include "engine/platform/Files.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class Descriptor {
public:
    explicit Descriptor(int number) : _number(number) {}
    ~Descriptor() {
        if (IsOpen()) close(_number);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    bool IsOpen() const { return _number >= 0; }
    int Number() const { return _number; }

private:
    int _number;
};

bool WriteAll(const Descriptor& file, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = TEMP_FAILURE_RETRY(write(file.Number(), bytes.data(), bytes.size()));
        if (written < 0) return false;
        bytes.remove_prefix(size_t(written));
    }
    return true;
}

/// A rename survives a power cut only once its folder has been synced.
void SyncFolder(const fs::path& folder) {
    const Descriptor directory(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.IsOpen()) fsync(directory.Number());
}

/// Over a limit on the size of files, a write would otherwise end the process with SIGXFSZ, tearing whatever it was
/// writing, where ignored the write fails and the failure is handled as any other.
void IgnoreFileSizeSignal() {
    static std::once_flag ignored;
    std::call_once(ignored, [] { signal(SIGXFSZ, SIG_IGN); });
}

/// What `mkostemp` makes of "NAME.XXXXXX".
constexpr size_t TemporarySuffixLength = 7;

bool IsTemporaryOf(const fs::path& candidate, const fs::path& path) {
    const std::string name = candidate.filename();
    const std::string own = path.filename();
    return name.size() == own.size() + TemporarySuffixLength && name.starts_with(own) && name[own.size()] == '.' &&
           std::all_of(name.begin() + long(own.size()) + 1, name.end(), [](char c) { return std::isalnum(c); });
}

std::error_code Replace(const fs::path& path, std::string_view bytes) {
    IgnoreFileSizeSignal();
    std::error_code error;
    const fs::path folder = path.has_parent_path() ? path.parent_path() : ".";
    fs::create_directories(folder, error);
    if (error) return error;

    std::string temporary = path.string() + ".XXXXXX";
    const Descriptor file(mkostemp(temporary.data(), O_CLOEXEC));
    if (file.IsOpen() && WriteAll(file, bytes) && fsync(file.Number()) == 0 &&
        rename(temporary.c_str(), path.c_str()) == 0) {
        SyncFolder(folder);
        return {};
    }
    error.assign(errno, std::generic_category());
    if (file.IsOpen()) unlink(temporary.c_str());
    return error;
}

}  // namespace

std::optional<std::string> Files::Read(const fs::path& path, size_t maxBytes) {
    // Opening a pipe for reading would wait for a writer: without waiting, it is found out by its type.
    const Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat status {};
    if (!file.IsOpen() || fstat(file.Number(), &status) != 0 || !S_ISREG(status.st_mode) ||
        uintmax_t(status.st_size) > maxBytes) {
        return std::nullopt;
    }

    std::string bytes;
    char block[1 << 15];
    while (const ssize_t count = TEMP_FAILURE_RETRY(read(file.Number(), block, sizeof block))) {
        if (count < 0 || bytes.size() + size_t(count) > maxBytes) return std::nullopt;
        bytes.append(block, size_t(count));
    }
    return bytes;
}

bool Files::WriteAtomically(const fs::path& path, std::string_view bytes) {
    const std::error_code error = Replace(path, bytes);
    if (error) Log::Error("Cannot write {}: {}", path.string(), error.message());
    return !error;
}

void Files::RemoveLeftovers(const fs::path& path) {
    std::error_code error;
    const fs::path folder = path.has_parent_path() ? path.parent_path() : ".";
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        if (IsTemporaryOf(entry->path(), path) && entry->is_regular_file(error)) Delete(entry->path());
    }
}

bool Files::Append(const fs::path& path, std::string_view bytes) {
    IgnoreFileSizeSignal();
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    // As with reading, a pipe would hold the writer up until somebody read it; only a regular file is added to.
    const Descriptor file(
        open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC, S_IRUSR | S_IWUSR));
    struct stat status {};
    if (!file.IsOpen() || fstat(file.Number(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
    const off_t end = lseek(file.Number(), 0, SEEK_END);
    if (WriteAll(file, bytes)) return true;
    // Half a line would spoil the line after it as well.
    [[maybe_unused]] const int cut = end >= 0 ? ftruncate(file.Number(), end) : -1;
    return false;
}

std::optional<fs::path> Files::SetAside(const fs::path& path) {
    fs::path target = path.string() + ".damaged";
    for (int copy = 2; Exists(target); ++copy) target = fmt::format("{}.damaged-{}", path.string(), copy);

    std::error_code error;
    fs::rename(path, target, error);
    if (error) {
        Log::Error("Cannot set {} aside: {}", path.string(), error.message());
        return std::nullopt;
    }
    Log::Warning("{} is damaged and has been kept as {}", path.string(), target.filename().string());
    return target;
}

bool Files::Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

bool Files::Delete(const fs::path& path) {
    std::error_code error;
    fs::remove(path, error);
    return !error;
}

}  // namespace engine

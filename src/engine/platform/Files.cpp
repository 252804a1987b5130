#include "engine/platform/Files.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include <fcntl.h>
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

std::error_code Replace(const fs::path& path, std::string_view bytes) {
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

std::optional<std::string> Files::Read(const fs::path& path) {
    const Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.IsOpen()) return std::nullopt;

    std::string bytes;
    char block[1 << 15];
    while (const ssize_t count = TEMP_FAILURE_RETRY(read(file.Number(), block, sizeof block))) {
        if (count < 0) return std::nullopt;
        bytes.append(block, size_t(count));
    }
    return bytes;
}

bool Files::WriteAtomically(const fs::path& path, std::string_view bytes) {
    const std::error_code error = Replace(path, bytes);
    if (error) Log::Error("Cannot write {}: {}", path.string(), error.message());
    return !error;
}

bool Files::Append(const fs::path& path, std::string_view bytes) {
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    const Descriptor file(open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, S_IRUSR | S_IWUSR));
    return file.IsOpen() && WriteAll(file, bytes);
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

#pragma once

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {

/// Puts one owner's files on disk from a thread of its own, so that the owner never waits for the disk: syncing a
/// file can take longer than a frame. The newest contents overtake any that still wait, and each file is replaced
/// whole or not at all.
class FileWriter {
public:
    FileWriter();
    /// Finishes writing first.
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    /// Returns at once. `contents` is called on the writer's thread, and what it gives goes to each of `files` in
    /// turn, for as long as the one before was written. A failure is logged, and leaves that file as it was.
    void Write(std::vector<std::filesystem::path> files, std::function<std::string()> contents);
    /// Waits until the newest contents are on disk, or have failed to get there.
    void Flush();

private:
    struct Job {
        std::vector<std::filesystem::path> files;
        std::function<std::string()> contents;
    };

    void WriteUntilClosed();

    std::mutex _mutex;
    std::condition_variable _changed;
    std::optional<Job> _waiting;
    bool _writing = false;
    bool _closing = false;
    std::thread _thread;
};

}  // namespace engine

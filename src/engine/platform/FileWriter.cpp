/*
 * Hands jobs to one thread through a single slot under a mutex; one condition variable wakes both
 * that thread and callers of Flush, hence notify_all.
 */
#include "engine/platform/FileWriter.h"

#include "engine/platform/Files.h"

namespace engine {

FileWriter::FileWriter() : _thread([this] { WriteUntilClosed(); }) {}

FileWriter::~FileWriter() {
    {
        const std::lock_guard lock(_mutex);
        _closing = true;
    }
    _changed.notify_all();
    _thread.join();
}

void FileWriter::Write(std::vector<std::filesystem::path> files, std::function<std::string()> contents) {
    {
        const std::lock_guard lock(_mutex);
        _waiting = Job{std::move(files), std::move(contents)};
    }
    _changed.notify_all();
}

void FileWriter::Flush() {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [this] { return !_waiting && !_writing; });
}

void FileWriter::WriteUntilClosed() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _changed.wait(lock, [this] { return _waiting || _closing; });
        // Reached with an empty slot only when closing, so a job still waiting at destruction is
        // written first.
        if (!_waiting) return;

        // The slot is emptied and the flag set under one lock, lest Flush see neither; the disk
        // work then runs unlocked, so that Write is not held up.
        const Job job = *std::exchange(_waiting, std::nullopt);
        _writing = true;
        lock.unlock();
        const std::string bytes = job.contents();
        for (const std::filesystem::path& file : job.files) {
            if (!Files::WriteAtomically(file, bytes)) break;
        }
        lock.lock();
        _writing = false;
        _changed.notify_all();
    }
}

}  // namespace engine

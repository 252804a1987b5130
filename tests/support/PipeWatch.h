#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine::test {

/// Ends, after a while, an open that waits for the other end of the named pipe at this path, and tells whether there
/// was one: a test of code that should never wait on a pipe then fails rather than hangs. A reader waits for somebody
/// to write; a writer waits for somebody to read.
class PipeWatch {
public:
    enum class Waiter { Reader, Writer };

    explicit PipeWatch(std::filesystem::path path, Waiter waiter = Waiter::Reader,
                       std::chrono::milliseconds patience = std::chrono::seconds(3))
        : _thread([this, path = std::move(path), waiter, patience] {
              for (auto waited = std::chrono::milliseconds(0); waited < patience && !_done; waited += Tick) {
                  std::this_thread::sleep_for(Tick);
              }
              if (waiter == Waiter::Reader) {
                  EndAWaitingRead(path);
              } else {
                  EndAWaitingWrite(path);
              }
          }) {}
    ~PipeWatch() {
        _done = true;
        _thread.join();
    }
    PipeWatch(const PipeWatch&) = delete;
    PipeWatch& operator=(const PipeWatch&) = delete;

    bool Unblocked() const {
        // What a writer let go wrote just now may still lie in the pipe.
        char block[256];
        if (const int reader = _reader; reader >= 0 && read(reader, block, sizeof block) > 0) _unblocked = true;
        return _unblocked;
    }

private:
    static constexpr std::chrono::milliseconds Tick{10};

    // Opening without waiting succeeds only when a reader has the pipe open.
    void EndAWaitingRead(const std::filesystem::path& path) {
        while (!_done) {
            if (const int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); writer >= 0) {
                struct stat status {};
                if (fstat(writer, &status) == 0 && S_ISFIFO(status.st_mode)) _unblocked = true;
                close(writer);
            }
            std::this_thread::sleep_for(Tick);
        }
    }

    // Opening for reading always succeeds at once: a writer that waited is found out by what it then writes.
    void EndAWaitingWrite(const std::filesystem::path& path) {
        _reader = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (_reader < 0) return;
        while (!_done) {
            static_cast<void>(Unblocked());
            std::this_thread::sleep_for(Tick);
        }
        close(_reader.exchange(-1));
    }

    std::atomic<bool> _done = false;
    mutable std::atomic<bool> _unblocked = false;
    std::atomic<int> _reader = -1;
    std::thread _thread;
};

}  // namespace engine::test

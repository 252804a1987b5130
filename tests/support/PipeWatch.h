#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine::test {

/// Ends, after a while, a read that waits for somebody to write into the named pipe at this path, and tells whether
/// there was one: a test of code that should never wait on a pipe then fails rather than hangs.
class PipeWatch {
public:
    explicit PipeWatch(std::filesystem::path path, std::chrono::milliseconds patience = std::chrono::seconds(3))
        : _thread([this, path = std::move(path), patience] {
              for (auto waited = std::chrono::milliseconds(0); waited < patience && !_done; waited += Tick) {
                  std::this_thread::sleep_for(Tick);
              }
              // Opening without waiting succeeds only when a reader has the pipe open.
              while (!_done) {
                  if (const int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); writer >= 0) {
                      struct stat status {};
                      if (fstat(writer, &status) == 0 && S_ISFIFO(status.st_mode)) _unblocked = true;
                      close(writer);
                  }
                  std::this_thread::sleep_for(Tick);
              }
          }) {}
    ~PipeWatch() {
        _done = true;
        _thread.join();
    }
    PipeWatch(const PipeWatch&) = delete;
    PipeWatch& operator=(const PipeWatch&) = delete;

    bool Unblocked() const { return _unblocked; }

private:
    static constexpr std::chrono::milliseconds Tick{10};
    std::atomic<bool> _done = false;
    std::atomic<bool> _unblocked = false;
    std::thread _thread;
};

}  // namespace engine::test

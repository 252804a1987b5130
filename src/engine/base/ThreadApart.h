#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace engine {

/// A thread of its own that does one piece of work at a time while the caller waits. What the work allocates comes
/// from that thread's own heap, away from the caller's objects, so that it goes back to the system in whole pages once
/// it is freed rather than leaving holes among them. The thread starts with the first piece of work.
class ThreadApart {
public:
    /// `atEnd` runs on the thread as it ends, after its last piece of work.
    explicit ThreadApart(std::function<void()> atEnd = {}) : _atEnd(std::move(atEnd)) {}
    ~ThreadApart();
    ThreadApart(const ThreadApart&) = delete;
    ThreadApart& operator=(const ThreadApart&) = delete;

    /// Does the work there and returns once it is done; what the work throws is thrown here.
    void Run(const std::function<void()>& work);

private:
    void Serve();

    std::function<void()> _atEnd;
    std::mutex _mutex;
    std::condition_variable _wake;
    const std::function<void()>* _task = nullptr;
    std::exception_ptr _failure;
    bool _quitting = false;
    std::thread _thread;
};

}  // namespace engine

/*
 * Hands one piece of work at a time to a lasting thread: _task is set by the caller and cleared by
 * the thread, and both sides wait on the same condition variable under one mutex.
 */
#include "engine/base/ThreadApart.h"

namespace engine {

ThreadApart::~ThreadApart() {
    if (!_thread.joinable()) return;
    {
        const std::scoped_lock lock(_mutex);
        _quitting = true;
    }
    _wake.notify_all();
    _thread.join();
}

void ThreadApart::Run(const std::function<void()>& work) {
    std::unique_lock lock(_mutex);
    if (!_thread.joinable()) _thread = std::thread([this] { Serve(); });
    _task = &work;
    _wake.notify_all();
    _wake.wait(lock, [&] { return _task == nullptr; });
    // Taking the failure out empties the slot, so the next run does not throw it again.
    if (std::exception_ptr failure = std::exchange(_failure, nullptr)) std::rethrow_exception(failure);
}

void ThreadApart::Serve() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [&] { return _quitting || _task; });
        if (_quitting) break;
        try {
            (*_task)();
        } catch (...) {
            _failure = std::current_exception();
        }
        _task = nullptr;
        _wake.notify_all();
    }
    lock.unlock();
    if (_atEnd) _atEnd();
}

}  // namespace engine

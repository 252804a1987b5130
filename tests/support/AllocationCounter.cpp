#include "support/AllocationCounter.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include <execinfo.h>
#include <pthread.h>

namespace {

thread_local size_t allocations = 0;
thread_local bool tracing = false;

constexpr int MostFrames = 40;

/// What an `AllocationWatch` sees. The first allocation to clear `armed` owns `first` until the watch reads it.
struct Watched {
    std::atomic<size_t> count = 0;
    std::atomic<bool> watching = false;
    std::atomic<bool> armed = false;
    std::atomic<bool> taken = false;  ///< `first` is whole.
    pthread_t watcher{};
    struct {
        size_t size = 0;
        bool onWatcher = false;
        int frameCount = 0;
        void* frames[MostFrames]{};
    } first;
};
Watched watched;

void Watch(size_t size) {
    watched.count.fetch_add(1, std::memory_order_relaxed);
    if (!watched.armed.exchange(false)) return;
    watched.first.size = size;
    watched.first.onWatcher = pthread_equal(pthread_self(), watched.watcher);
    watched.first.frameCount = backtrace(watched.first.frames, MostFrames);
    watched.taken.store(true, std::memory_order_release);
}

/// The frames go out as they are, since naming them would allocate; stderr has no buffer to make.
void Trace(size_t size) {
    tracing = false;  // the first stack taken loads the unwinder, which allocates
    void* frames[MostFrames];
    const int count = backtrace(frames, MostFrames);
    std::fprintf(stderr, "allocation of %zu bytes\n", size);
    std::fflush(stderr);
    backtrace_symbols_fd(frames, count, 2);
    tracing = true;
}

}  // namespace

void* operator new(size_t size, const std::nothrow_t&) noexcept {
    ++allocations;
    if (watched.watching.load(std::memory_order_relaxed)) Watch(size);
    if (tracing) Trace(size);
    return std::malloc(size ? size : 1);
}

void* operator new(size_t size) {
    if (void* memory = operator new(size, std::nothrow)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t) noexcept { std::free(memory); }

namespace engine::test {

AllocationCounter::AllocationCounter() : _start(allocations) {}

size_t AllocationCounter::Count() const { return allocations - _start; }

AllocationTrace::AllocationTrace() : _wasTracing(tracing) { tracing = true; }

AllocationTrace::~AllocationTrace() { tracing = _wasTracing; }

AllocationWatch::AllocationWatch() {
    // The first stack taken loads the unwinder, which allocates: that happens here, before the watch begins.
    void* frames[1];
    backtrace(frames, 1);
    watched.count = 0;
    watched.taken = false;
    watched.watcher = pthread_self();
    watched.armed = true;
    watched.watching = true;
}

AllocationWatch::~AllocationWatch() {
    watched.watching = false;
    watched.armed = false;
}

size_t AllocationWatch::Count() const { return watched.count.load(); }

void AllocationWatch::WriteFirst() const {
    if (!watched.taken.load(std::memory_order_acquire)) return;
    std::fprintf(stderr, "first allocation, of %zu bytes, on %s\n", watched.first.size,
                 watched.first.onWatcher ? "the watching thread" : "another thread");
    std::fflush(stderr);
    backtrace_symbols_fd(watched.first.frames, watched.first.frameCount, 2);
}

}  // namespace engine::test

#include "support/AllocationCounter.h"

#include <cstdio>
#include <cstdlib>
#include <new>

#include <execinfo.h>

namespace {

thread_local size_t allocations = 0;
thread_local bool tracing = false;

/// The frames go out as they are, since naming them would allocate; stderr has no buffer to make.
void Trace(size_t size) {
    tracing = false;  // the first stack taken loads the unwinder, which allocates
    constexpr int MostFrames = 40;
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

}  // namespace engine::test

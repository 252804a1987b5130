#pragma once

#include <cstddef>

namespace engine::test {

/// Counts how often the thread that made it has called `new` since.
class AllocationCounter {
public:
    AllocationCounter();

    size_t Count() const;

private:
    size_t _start;
};

/// While one is alive, each `new` on the thread that made it writes "allocation of N bytes" and the stack that asked
/// for it to standard error, a frame a line as `backtrace_symbols_fd` gives them. `addr2line -f -C -i -e PROGRAM`
/// turns the offsets in brackets after the program's name into functions and lines.
class AllocationTrace {
public:
    AllocationTrace();
    ~AllocationTrace();
    AllocationTrace(const AllocationTrace&) = delete;
    AllocationTrace& operator=(const AllocationTrace&) = delete;

private:
    bool _wasTracing;
};

/// Counts `new` on every thread while it is alive, and keeps the stack of the first: a frame's work runs on the
/// workers too, and which thread runs a batch is down to timing, so a count of one thread alone can miss what the
/// work itself allocates, or catch it only now and then. Taking one stack costs that one allocation a few
/// microseconds; the others cost an atomic add. One at a time.
class AllocationWatch {
public:
    AllocationWatch();
    ~AllocationWatch();
    AllocationWatch(const AllocationWatch&) = delete;
    AllocationWatch& operator=(const AllocationWatch&) = delete;

    size_t Count() const;
    /// Writes the first allocation's size, whether the thread that made the watch asked for it, and its stack as
    /// `AllocationTrace` does, to standard error; nothing if there was none.
    void WriteFirst() const;
};

}  // namespace engine::test

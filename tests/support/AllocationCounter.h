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

}  // namespace engine::test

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

}  // namespace engine::test

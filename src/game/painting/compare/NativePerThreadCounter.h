#pragma once

#include <array>
#include <utility>

#include "engine/jobs/Jobs.h"
#include "game/core/Game.h"

namespace fernwick {

/// A count that workers add to without atomics: each has a cache line of its own. Read it once their job is complete.
class NativePerThreadCounter {
public:
    void Add(int amount) { _slots[Jobs::WorkerIndex()].count += amount; }

    /// Returns the count and starts again from zero.
    int Take() {
        int sum = 0;
        for (Slot& slot : _slots) sum += std::exchange(slot.count, 0);
        return sum;
    }

private:
    struct alignas(64) Slot {
        int count = 0;
    };

    std::array<Slot, Jobs::MaxThreads> _slots;
};

}  // namespace fernwick

#pragma once

#include <array>
#include <atomic>

namespace engine {

/// Hands the newest version of a value from one thread to another. Neither ever waits, and the reader never sees a
/// half-written version.
template <class T>
class TripleBuffer {
public:
    /// The writer's copy. It holds some older version, so write all that matters before `Publish`.
    T& Draft() { return _copies[_draft]; }
    void Publish() { _draft = _spare.exchange(_draft | Fresh, std::memory_order_acq_rel) & ~Fresh; }

    /// The reader's copy, which stays put until the next call.
    const T& Newest() {
        if (_spare.load(std::memory_order_relaxed) & Fresh) {
            _read = _spare.exchange(_read, std::memory_order_acq_rel) & ~Fresh;
        }
        return _copies[_read];
    }

private:
    static constexpr unsigned Fresh = 4;
    static_assert(std::atomic<unsigned>::is_always_lock_free);

    std::array<T, 3> _copies{};
    unsigned _draft = 0;
    unsigned _read = 1;
    std::atomic<unsigned> _spare = 2;
};

}  // namespace engine

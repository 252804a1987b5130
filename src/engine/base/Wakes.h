#pragma once

#include <atomic>

namespace engine {

/// A thread's sleep on a word until another changes it and wakes it, as `std::atomic<int>::wait` and `notify_one` do.
/// Those share the system's sleep with every process that maps the word, and count the sleepers in a table of their
/// own, so that each wake first looks the word up among the process's pages: the frame's many small jobs had the main
/// thread wake a worker several times a frame, and each wake cost it twice what one kept to the process costs. Where
/// the system has no such sleep, these are the standard library's.
namespace Wakes {

/// Returns once the word no longer holds `value`; the word is read again after every wake, however it came.
void SleepWhile(std::atomic<int>& word, int value);
/// Wakes one thread asleep on the word, or all of them. The word is to be changed first.
void WakeOne(std::atomic<int>& word);
void WakeAll(std::atomic<int>& word);

}  // namespace Wakes
}  // namespace engine

#include "engine/base/Wakes.h"

#if defined(__linux__)
#include <climits>

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace engine::Wakes {

#if defined(__linux__)

namespace {

static_assert(sizeof(std::atomic<int>) == sizeof(int) && std::atomic<int>::is_always_lock_free);

void Futex(std::atomic<int>& word, int operation, int value) {
    syscall(SYS_futex, reinterpret_cast<int*>(&word), operation, value, nullptr, nullptr, 0);
}

}  // namespace

void SleepWhile(std::atomic<int>& word, int value) {
    // The system sleeps only while the word still holds the value, and may wake for a signal or for nothing.
    while (word.load() == value) Futex(word, FUTEX_WAIT_PRIVATE, value);
}

void WakeOne(std::atomic<int>& word) { Futex(word, FUTEX_WAKE_PRIVATE, 1); }
void WakeAll(std::atomic<int>& word) { Futex(word, FUTEX_WAKE_PRIVATE, INT_MAX); }

#else

void SleepWhile(std::atomic<int>& word, int value) { word.wait(value); }
void WakeOne(std::atomic<int>& word) { word.notify_one(); }
void WakeAll(std::atomic<int>& word) { word.notify_all(); }

#endif

}  // namespace engine::Wakes

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Wakes.h"

namespace engine {
namespace {

TEST(Wakes, ASleeperWakesOnlyOnceItsWordHasChangedAndOneWakesThemAll) {
    std::atomic<int> word = 0;
    Wakes::SleepWhile(word, 1);  // Returns at once: the word never held it.

    // Each sleeper counts itself in before it sleeps; a wake that comes before the word changes wakes nobody for good.
    std::atomic<int> asleep = 0, awake = 0;
    std::vector<std::thread> sleepers;
    for (int i = 0; i < 3; ++i) {
        sleepers.emplace_back([&] {
            asleep.fetch_add(1);
            Wakes::SleepWhile(word, 0);
            EXPECT_EQ(word.load(), 2);
            awake.fetch_add(1);
        });
    }
    while (asleep.load() < 3) std::this_thread::yield();
    Wakes::WakeAll(word);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(awake.load(), 0) << "woken with the word unchanged";

    word.store(2);
    Wakes::WakeOne(word);
    while (awake.load() < 1) std::this_thread::yield();
    Wakes::WakeAll(word);
    for (std::thread& sleeper : sleepers) sleeper.join();
    EXPECT_EQ(awake.load(), 3);
}

}  // namespace
}  // namespace engine

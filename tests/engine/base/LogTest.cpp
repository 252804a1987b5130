/*
 * Checks who hears a log line and when its arguments get formatted. Counted carries a pointer to a
 * counter that its formatter bumps, so a test can tell whether a line was put into words at all.
 * Listeners are scoped objects, so closing a block ends their hearing.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "support/ExpectedError.h"

namespace engine {
namespace {

/// Counts how often it is put into words.
struct Counted {
    int* formatted;
};

}  // namespace
}  // namespace engine

template <>
struct fmt::formatter<engine::Counted> : fmt::formatter<int> {
    auto format(engine::Counted counted, format_context& context) const {
        return fmt::formatter<int>::format(++*counted.formatted, context);
    }
};

namespace engine {

TEST(Log, AnExceptionEndsOnlyItsOwnCallbackAndIsLogged) {
    const test::ExpectedError expected("spilled (in pouring)");
    Guarded("pouring", [] { throw std::runtime_error("spilled"); });
}

TEST(Log, AListenerThatLogsDoesNotHearItself) {
    int heard = 0;
    // The listener logs from inside its own call. If that line came back to it, each echo would
    // raise another, and heard would climb past 1.
    const LogListener listener([&](LogLevel, std::string_view) { Log::Debug("echo {}", ++heard); });
    Log::Debug("hello");
    EXPECT_EQ(heard, 1);
}

// The tests keep debug and info lines off the console, and only errors reach their own listener.
TEST(Log, ALineIsPutIntoWordsOnlyForWhoeverTakesItsLevel) {
    int formatted = 0;
    Log::Debug("{}", Counted{&formatted});
    EXPECT_FALSE(Log::Takes(LogLevel::Debug));
    EXPECT_EQ(formatted, 0);

    std::vector<LogLevel> heard;
    {
        const LogListener warnings([&](LogLevel level, std::string_view) { heard.push_back(level); },
                                   LogLevel::Warning);
        Log::Info("{}", Counted{&formatted});
        Log::Write(LogLevel::Debug, "not for it");
        EXPECT_EQ(formatted, 0);
        Log::Warning("{}", Counted{&formatted});
        EXPECT_EQ(formatted, 1);
        EXPECT_EQ(heard, std::vector{LogLevel::Warning});

        const LogListener everything([](LogLevel, std::string_view) {});
        // Only the second listener takes debug lines, so this one is formatted once and the
        // warnings list stays as it was.
        Log::Debug("{}", Counted{&formatted});
        EXPECT_EQ(formatted, 2);
        EXPECT_EQ(heard, std::vector{LogLevel::Warning});
    }
    // Both listeners ended with the block, so nobody takes this line and the count stays at 2.
    Log::Info("{}", Counted{&formatted});
    EXPECT_EQ(formatted, 2);
}

}  // namespace engine

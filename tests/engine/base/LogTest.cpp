#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "support/ExpectedError.h"

namespace engine {

TEST(Log, AnExceptionEndsOnlyItsOwnCallbackAndIsLogged) {
    const test::ExpectedError expected("spilled (in pouring)");
    Guarded("pouring", [] { throw std::runtime_error("spilled"); });
}

TEST(Log, AListenerThatLogsDoesNotHearItself) {
    int heard = 0;
    const LogListener listener([&](LogLevel, std::string_view) { Log::Debug("echo {}", ++heard); });
    Log::Debug("hello");
    EXPECT_EQ(heard, 1);
}

}  // namespace engine

#pragma once

#include <string>

namespace engine::test {

/// Any logged error or exception fails the running test, unless one of these is alive and its text is part of the
/// line. The test also fails if no such line has come by the end of this object's scope.
class ExpectedError {
public:
    explicit ExpectedError(std::string text);
    ~ExpectedError();
    ExpectedError(const ExpectedError&) = delete;
    ExpectedError& operator=(const ExpectedError&) = delete;

    /// How many lines have matched so far.
    int Count() const { return _count; }

    /// Counts a logged error against the expectations, or fails the test.
    static void Report(std::string_view message);

private:
    std::string _text;
    int _count = 0;
};

}  // namespace engine::test

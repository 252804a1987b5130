/*
 * Every live expectation stands in one list, which the constructor, destructor and Report change
 * or read only under the mutex, so lines may be reported from other threads.
 */
#include "support/ExpectedError.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

std::mutex mutex;
std::vector<ExpectedError*> expectations;

}  // namespace

ExpectedError::ExpectedError(std::string text) : _text(std::move(text)) {
    const std::lock_guard lock(mutex);
    expectations.push_back(this);
}

ExpectedError::~ExpectedError() {
    const std::lock_guard lock(mutex);
    std::erase(expectations, this);
    if (_count == 0) ADD_FAILURE() << "No error was logged that holds: " << _text;
}

void ExpectedError::Report(std::string_view message) {
    const std::lock_guard lock(mutex);
    bool expected = false;
    for (ExpectedError* expectation : expectations) {
        // There is no early exit: a line counts for each expectation whose text it holds, and an
        // empty text matches any line.
        if (message.find(expectation->_text) == std::string_view::npos) continue;
        ++expectation->_count;
        expected = true;
    }
    if (!expected) ADD_FAILURE() << "Unexpected error in the log: " << message;
}

}  // namespace engine::test

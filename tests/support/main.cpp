#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/assets/ContentCopy.h"
#include "engine/base/Log.h"
#include "support/ExpectedError.h"
#include "support/Slices.h"
#include "support/TemporaryFolder.h"

int main(int argc, char** argv) {
    using namespace engine;

    // The software renderer would otherwise offer more than a phone has.
    setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 0);
    testing::InitGoogleTest(&argc, argv);
    if (const std::optional<int> status = test::PickSliceByCost(argc, argv)) return *status;
    // The content as it was when the program started, whatever a rebase or an edit does to the checkout meanwhile.
    const test::TemporaryFolder content;
    Assets::CopyContentTo(content.Path() / "content");
    Log::SetConsoleLevel(LogLevel::Warning);
    const LogListener failOnErrors([](LogLevel, std::string_view message) { test::ExpectedError::Report(message); },
                                   LogLevel::Error);
    return RUN_ALL_TESTS();
}

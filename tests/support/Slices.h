#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::test {

/// What one test is expected to take: every test whose full name matches `pattern` (`*` any run of characters, `?`
/// one, as in a test filter) takes `seconds`.
struct TestCost {
    std::string pattern;
    double seconds = 0;
};

/// Reads "SECONDS PATTERN" lines; `#` starts a comment. The first line whose pattern matches a test gives its cost.
std::vector<TestCost> ReadTestCosts(const std::filesystem::path& file);

/// Whether a test's full name passes a test filter: patterns parted by `:`, those after a `-` leaving tests out.
bool PassesFilter(std::string_view name, std::string_view filter);

/// The tests dealt into `count` slices of about equal cost: the dearest first, each to the slice that costs least so
/// far. Every test lands in exactly one slice; one that no line matches counts as a second.
std::vector<std::vector<std::string>> SliceByCost(const std::vector<std::string>& tests,
                                                  const std::vector<TestCost>& costs, int count);

/// With `--costs=FILE`, the slice that GTEST_TOTAL_SHARDS and GTEST_SHARD_INDEX pick gets its share of the tests by
/// their cost rather than by turns, and `--check-costs` prints what each slice would cost and fails when a line of
/// the file matches no test. Call after InitGoogleTest; gives the status to end the program with, if it should end.
std::optional<int> PickSliceByCost(int argc, char** argv);

}  // namespace engine::test

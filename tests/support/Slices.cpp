/*
 * Narrows this process to one shard's share of the tests by rewriting gtest's filter.
 * PickSliceByCost reads the cost file, lists the registered tests that pass the current filter,
 * deals them out by cost and keeps the slice at the shard's index. Each shard process works this
 * out by itself, so the shares fit together only if all are given the same cost file, filter and
 * total.
 */
#include "support/Slices.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <numeric>
#include <stdexcept>

#include <fmt/format.h>
#include <fnmatch.h>
#include <gtest/gtest.h>

#include "engine/base/Strings.h"

namespace engine::test {
namespace {

// Without flags `*` also runs across slashes, so `Suite.Case*` takes in `Suite.Case/0`. The copies
// are there because fnmatch needs terminated strings.
bool Matches(std::string_view name, std::string_view pattern) {
    return fnmatch(std::string(pattern).c_str(), std::string(name).c_str(), 0) == 0;
}

// TakeUntil shortens `patterns` by what it returns, which is what ends the loop. An empty list
// matches nothing.
bool MatchesAny(std::string_view name, std::string_view patterns) {
    while (!patterns.empty()) {
        if (Matches(name, TakeUntil(patterns, ':'))) return true;
    }
    return false;
}

double CostOf(std::string_view test, const std::vector<TestCost>& costs) {
    // A narrow pattern has to stand above a broad one: after a line `1 A.*`, a later `9 A.Slow` is
    // never reached.
    const auto line = std::ranges::find_if(costs, [&](const TestCost& cost) { return Matches(test, cost.pattern); });
    return line == costs.end() ? 1 : line->seconds;
}

std::optional<int> ShardVariable(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return ParseNumber<int>(value);
}

// Goes through all registered tests and applies the filter by hand, since gtest itself does so
// only in RUN_ALL_TESTS.
std::vector<std::string> TestsPassingTheFilter() {
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    const std::string filter = GTEST_FLAG_GET(filter);
    std::vector<std::string> tests;
    for (int suite = 0; suite < unit.total_test_suite_count(); ++suite) {
        const testing::TestSuite& each = *unit.GetTestSuite(suite);
        for (int test = 0; test < each.total_test_count(); ++test) {
            std::string name = fmt::format("{}.{}", each.name(), each.GetTestInfo(test)->name());
            if (PassesFilter(name, filter)) tests.push_back(std::move(name));
        }
    }
    return tests;
}

double SumOfCosts(const std::vector<std::string>& tests, const std::vector<TestCost>& costs) {
    return std::accumulate(tests.begin(), tests.end(), 0.0,
                           [&](double sum, const std::string& test) { return sum + CostOf(test, costs); });
}

}  // namespace

std::vector<TestCost> ReadTestCosts(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(fmt::format("Cannot read the test costs in {}", file.string()));
    std::vector<TestCost> costs;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // `2.5 Physics.* # slow` is cut to `2.5 Physics.*`, then split into 2.5 and the pattern.
        // Without a `#`, find gives npos and substr keeps the whole line.
        std::string_view rest = Trimmed(std::string_view(line).substr(0, line.find('#')));
        if (rest.empty()) continue;
        const std::optional<double> seconds = ParseNumber<double>(TakeUntil(rest, ' '));
        rest = Trimmed(rest);
        if (!seconds || *seconds < 0 || rest.empty() || rest.find(' ') != std::string_view::npos) {
            throw std::runtime_error(fmt::format("{}:{}: expected the seconds and one test pattern, found \"{}\"",
                                                 file.string(), number, line));
        }
        costs.push_back({std::string(rest), *seconds});
    }
    return costs;
}

bool PassesFilter(std::string_view name, std::string_view filter) {
    // `A.*:B.*-A.Slow` splits into `A.*:B.*` and, left in `filter`, `A.Slow`. With nothing before
    // the dash every name is let in, and with no dash nothing is left to exclude.
    std::string_view positive = TakeUntil(filter, '-');
    return (positive.empty() || MatchesAny(name, positive)) && !MatchesAny(name, filter);
}

std::vector<std::vector<std::string>> SliceByCost(const std::vector<std::string>& tests,
                                                  const std::vector<TestCost>& costs, int count) {
    std::vector<std::pair<double, const std::string*>> dearestFirst;
    for (const std::string& test : tests) dearestFirst.emplace_back(CostOf(test, costs), &test);
    // Stable, so that tests of one cost keep the program's order, and every slice deals them alike.
    std::ranges::stable_sort(dearestFirst, std::greater{}, [](const auto& each) { return each.first; });
    // A count below 1 still gives one slice, since min_element needs an element to point at.
    std::vector<std::vector<std::string>> slices(std::max(count, 1));
    std::vector<double> sums(slices.size());
    // Costs 5, 4, 3, 3 in two slices: 5 goes to the first, 4 and then 3 to the second (7), and the
    // last 3 to the first (8). On equal sums the lower index wins.
    for (const auto& [seconds, test] : dearestFirst) {
        const size_t cheapest = std::ranges::min_element(sums) - sums.begin();
        slices[cheapest].push_back(*test);
        sums[cheapest] += seconds;
    }
    return slices;
}

// InitGoogleTest has already taken gtest's own flags out of `argv`, so whatever is left must be
// one of the two below. The status is 2 for bad arguments, files or shard numbers, and 1 for a
// check that found unused lines.
std::optional<int> PickSliceByCost(int argc, char** argv) {
    std::optional<std::filesystem::path> file;
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.starts_with("--costs=")) {
            file = argument.substr(8);
        } else if (argument == "--check-costs") {
            check = true;
        } else {
            fmt::print(stderr, "Unknown argument {}\n", argument);
            return 2;
        }
    }
    if (!file) {
        if (!check) return std::nullopt;
        fmt::print(stderr, "--check-costs wants --costs=FILE\n");
        return 2;
    }

    std::vector<TestCost> costs;
    try {
        costs = ReadTestCosts(*file);
    } catch (const std::runtime_error& error) {
        fmt::print(stderr, "{}\n", error.what());
        return 2;
    }
    const std::vector<std::string> tests = TestsPassingTheFilter();
    const std::optional<int> total = ShardVariable("GTEST_TOTAL_SHARDS");
    const std::optional<int> index = ShardVariable("GTEST_SHARD_INDEX");
    const std::vector<std::vector<std::string>> slices = SliceByCost(tests, costs, total.value_or(1));
    if (check) {
        for (size_t slice = 0; slice < slices.size(); ++slice) {
            fmt::print("slice {}: {} tests, {:.0f} s\n", slice, slices[slice].size(), SumOfCosts(slices[slice], costs));
        }
        int unused = 0;
        for (const TestCost& cost : costs) {
            // Only tests that pass the current filter are looked at, so under a narrow filter
            // lines for other tests are reported too.
            if (std::ranges::none_of(tests, [&](const std::string& test) { return Matches(test, cost.pattern); })) {
                fmt::print(stderr, "{}: no test is {}\n", file->string(), cost.pattern);
                ++unused;
            }
        }
        return unused ? 1 : 0;
    }
    // Unless both variables hold numbers, the filter stays as it was. The cost file has been read
    // by now, so a malformed one ends the program even without shards.
    if (!total || !index) return std::nullopt;
    if (*index < 0 || *index >= *total) {
        fmt::print(stderr, "GTEST_SHARD_INDEX {} is not below GTEST_TOTAL_SHARDS {}\n", *index, *total);
        return 2;
    }
    // The slice is now a filter of its own tests' names, and the program no longer shards by turns.
    std::string filter;
    for (const std::string& test : slices[*index]) filter += filter.empty() ? test : ":" + test;
    // A slice can be empty when there are more shards than tests; `-*` then leaves every test out.
    GTEST_FLAG_SET(filter, filter.empty() ? "-*" : filter);
    // gtest reads these in RUN_ALL_TESTS and, if they were still set, would divide the slice a
    // second time.
    unsetenv("GTEST_TOTAL_SHARDS");
    unsetenv("GTEST_SHARD_INDEX");
    return std::nullopt;
}

}  // namespace engine::test

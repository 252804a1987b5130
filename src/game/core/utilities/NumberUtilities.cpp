/*
 * Small calculations for level indices, periods, averages, readable byte counts and the batch
 * sizes of jobs.
 */
#include "game/core/utilities/NumberUtilities.h"

#include <numeric>

#include "engine/base/Math.h"
#include "engine/jobs/Jobs.h"
#include "engine/platform/Device.h"
#include "game/core/Game.h"

namespace fernwick::Utilities {

int PrettifyNumber(float number) { return RoundToInt(std::ceil(number / 10) * 10); }

bool IsNumberInPeriod(int start, int period, int number) {
    // The difference is taken in 64 bits because two distant ints could overflow 32. `period > 0`
    // has to come before the remainder, which would otherwise divide by zero.
    return number == start || (number > start && period > 0 && (int64_t{number} - start) % period == 0);
}

int LoopLevelIndex(int index, int length, int offset) {
    if (index < length) return index;
    if (offset >= length) throw std::invalid_argument("LoopLevelIndex: no levels to loop over");
    // With 10 levels and offset 3, index 12 gives 3 + 2 % 7 = 5.
    return offset + (index - length) % (length - offset);
}

int Fact(int n) {
    // Unsigned, since overflow wraps here but would be undefined in a signed int.
    uint32_t product = 1;
    for (; n > 1; --n) product *= static_cast<uint32_t>(n);
    return static_cast<int>(product);
}

float Average(std::span<const float> numbers) {
    if (numbers.empty()) throw std::invalid_argument("Average: no numbers");
    return static_cast<float>(std::accumulate(numbers.begin(), numbers.end(), 0.0) / numbers.size());
}

std::string BytesToString(int64_t byteCount) {
    constexpr std::string_view Suffixes[]{"B", "KB", "MB", "GB", "TB", "PB", "EB"};
    double value = static_cast<double>(byteCount);
    size_t place = 0;
    // A 64-bit count is at most 8 EB in size, so `place` cannot pass the last suffix.
    for (; Abs(value) >= 1024; value /= 1024) ++place;
    return fmt::format("{}{}", std::nearbyint(value * 10) / 10, Suffixes[place]);
}

int GetJobBatchSize(int length) { return Max(length / Jobs::ThreadCount(), 64); }

int GetThreadsCount() { return Device::ProcessorCount(); }

}  // namespace fernwick::Utilities

#pragma once

#include <concepts>
#include <cstdint>
#include <span>
#include <string>

namespace fernwick::Utilities {

constexpr int Step(float valueToStep, float compareValue) { return valueToStep <= compareValue ? 1 : 0; }
/// Rounds up to a multiple of ten.
int PrettifyNumber(float number);
/// Whether the number is `start` plus a whole count of periods.
bool IsNumberInPeriod(int start, int period, int number);
/// Past the last level, the index goes round the levels from `offset` on.
int LoopLevelIndex(int index, int length, int offset);
/// Wraps round beyond 12.
int Fact(int n);

template <std::integral T>
constexpr bool HasFlag(T value, T flag) {
    return (value & flag) == flag;
}

/// Throws when there are none.
float Average(std::span<const float> numbers);
/// "1.5KB", in powers of 1024.
std::string BytesToString(int64_t byteCount);

/// Items for each batch of a parallel job: an even share for each worker, but never too few to be worth a thread.
int GetJobBatchSize(int length);
int GetThreadsCount();

}  // namespace fernwick::Utilities

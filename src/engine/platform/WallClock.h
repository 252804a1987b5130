#pragma once

#include <cstdint>

namespace engine {

/// The date and time of day. It can jump, so it is for stamps and for time spent away, never for timing play.
namespace WallClock {

/// Seconds since 1970, UTC.
double Now();
/// The same, to the nearest second.
int64_t UnixSeconds();
/// What Now read when the program started.
double ProcessStart();

}  // namespace WallClock

/// While one lives, the wall clock stands at the time that it says, and the program started when it was made.
class FakeWallClock {
public:
    explicit FakeWallClock(double now);
    ~FakeWallClock();
    FakeWallClock(const FakeWallClock&) = delete;
    FakeWallClock& operator=(const FakeWallClock&) = delete;

    double Start() const { return _start; }
    double Now() const { return _now; }
    void Advance(double seconds) { _now += seconds; }

private:
    double _start;
    double _now;
};

}  // namespace engine

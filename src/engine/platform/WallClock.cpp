/*
 * Reads the system clock, or the living FakeWallClock in its place.
 */
#include "engine/platform/WallClock.h"

#include <chrono>
#include <cmath>

namespace engine {
namespace {

double SystemNow() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Set while globals are initialised; a global elsewhere that is initialised earlier would read 0.
const double processStart = SystemNow();
const FakeWallClock* fake = nullptr;

}  // namespace

double WallClock::Now() { return fake ? fake->Now() : SystemNow(); }
int64_t WallClock::UnixSeconds() { return std::llround(Now()); }
double WallClock::ProcessStart() { return fake ? fake->Start() : processStart; }

// Only the present moves: made at 100 and advanced by 5, it reads 105 with the start still 100.
FakeWallClock::FakeWallClock(double now) : _start(now), _now(now) { fake = this; }
FakeWallClock::~FakeWallClock() { fake = nullptr; }

}  // namespace engine

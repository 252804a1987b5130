/*
 * Advances game and unscaled time once a frame, then deals out the fixed physics steps that game
 * time has reached. `BeginFrame` comes first, and `NextFixedStep` is then called until it returns
 * false: until that happens `Time::DeltaTime` and `Time::Now` go on answering for the step. The
 * `Time` functions read whichever clock is registered as current, and throw if there is none.
 */
#include "engine/scene/frame/Clock.h"

#include "engine/base/Math.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

// Must equal `Time::FixedStep`, which is what `DeltaTime` reports inside a step.
constexpr double Step = 0.02;
/// Keeps a step that is due on the dot from slipping a frame through rounding.
constexpr double Tolerance = 1e-6;

Clock* current = nullptr;

Clock& Current() {
    if (!current) throw std::logic_error("There is no engine");
    return *current;
}

}  // namespace

Clock::Clock(bool isManual) : manual(isManual) { current = this; }

Clock::~Clock() { current = nullptr; }

double Clock::Real() const {
    return manual ? manualReal : std::chrono::duration<double>(std::chrono::steady_clock::now() - origin).count();
}

void Clock::BeginFrame() {
    const double elapsed = Real() - unscaled;
    // Only game time is clamped, scaled or held still by an interruption; unscaled time takes the
    // whole gap and so catches up with `Real`.
    const double scaled = interrupted ? 0 : Min(elapsed, MaxFrameTime) * scale;
    unscaled += elapsed;
    game += scaled;
    unscaledDelta = static_cast<float>(elapsed);
    delta = static_cast<float>(scaled);
    ++frames;
}

bool Clock::NextFixedStep() {
    // From zero steps, a game time of 0.05 allows those at 0.02 and 0.04 and refuses 0.06. The
    // check on `scale` also protects the division below.
    inFixedStep = scale > 0 && (fixedSteps + 1) * Step <= game + Tolerance;
    if (inFixedStep) {
        ++fixedSteps;
        // Game time past the step is turned back into unscaled time: 0.01 at half speed means 0.02
        // ago.
        fixedUnscaled = unscaled - (game - fixedSteps * Step) / scale;
    }
    return inFixedStep;
}

float Time::DeltaTime() { return InFixedStep() ? FixedStep : Current().delta; }
float Time::UnscaledDeltaTime() { return Current().unscaledDelta; }
float Time::Now() { return InFixedStep() ? Fixed() : static_cast<float>(Current().game); }
float Time::Unscaled() { return static_cast<float>(Current().unscaled); }
double Time::Real() { return Current().Real(); }
float Time::Fixed() { return static_cast<float>(Current().fixedSteps * Step); }
float Time::FixedUnscaled() { return static_cast<float>(Current().fixedUnscaled); }
float Time::SinceSceneLoad() { return static_cast<float>(Current().game - Current().sceneLoadedAt); }
int Time::FrameCount() { return Current().frames; }
int Time::FixedStepCount() { return Current().fixedSteps; }
bool Time::InFixedStep() { return Current().inFixedStep; }
// The tolerance can let a step run just ahead of game time, which would make this slightly
// negative without the clamp.
float Time::StepFraction() { return Clamp01(static_cast<float>(Current().game / Step - Current().fixedSteps)); }
float Time::Scale() { return Current().scale; }
void Time::SetScale(float scale) { Current().scale = Max(scale, 0.0f); }
int Time::TargetFrameRate() { return Current().targetFrameRate; }
void Time::SetTargetFrameRate(int framesPerSecond) { Current().targetFrameRate = Max(framesPerSecond, 1); }
bool Time::IsManual() { return Current().manual; }

}  // namespace engine

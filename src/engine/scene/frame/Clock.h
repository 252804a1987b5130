#pragma once

#include <chrono>

namespace engine {

/// The state behind `Time`. The engine moves it.
struct Clock {
    /// After a longer stall the game slows down instead of running ever more physics steps to catch up.
    static constexpr double MaxFrameTime = 0.1;

    explicit Clock(bool isManual);
    ~Clock();

    /// On the manual clock, lets real time pass; the next frame takes it in.
    void Wait(double seconds) { manualReal += seconds; }
    double Real() const;

    void BeginFrame();
    /// Enters the next physics step if one is due, and leaves the last one otherwise.
    bool NextFixedStep();

    const bool manual;
    const std::chrono::steady_clock::time_point origin = std::chrono::steady_clock::now();
    double manualReal = 0;

    double game = 0;
    double unscaled = 0;
    double fixedUnscaled = 0;
    double sceneLoadedAt = 0;
    float delta = 0;
    float unscaledDelta = 0;
    float scale = 1;
    bool interrupted = false;  ///< Stops game time from outside the game, whose own pause owns the scale.
    int targetFrameRate = 60;
    int frames = 0;
    int fixedSteps = 0;
    bool inFixedStep = false;
};

}  // namespace engine

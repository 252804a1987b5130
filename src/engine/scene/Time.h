#pragma once

/// The clocks, in seconds. All but `Real` stand still within a frame.
namespace engine::Time {

inline constexpr float FixedStep = 0.02f;

/// Game time since the last frame, clamped and scaled; inside a physics step, the step.
float DeltaTime();
float UnscaledDeltaTime();

/// Game time; inside a physics step, the time of that step.
float Now();
/// Goes on while the game is paused.
float Unscaled();
/// Since start-up, read at this instant. The manual clock moves it only between frames.
double Real();
/// The game time, and the unscaled time, of the latest physics step.
float Fixed();
float FixedUnscaled();
float SinceSceneLoad();

int FrameCount();
int FixedStepCount();
bool InFixedStep();
/// How far this frame lies between the latest physics step and the next, in 0..1.
float StepFraction();

/// At 0 physics stops, while frames, input and UI go on.
float Scale();
void SetScale(float scale);

/// The cap on frames per second, and the pace of the manual clock.
int TargetFrameRate();
void SetTargetFrameRate(int framesPerSecond);

/// True when time moves only as frames are stepped. Whatever would otherwise finish "when it is ready" must then
/// finish a fixed number of frames after it was asked for.
bool IsManual();

}  // namespace engine::Time

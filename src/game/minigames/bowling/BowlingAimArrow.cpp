/*
 * Swings a pivot from side to side and shows a line for the aim of a throw. BeginAim starts the
 * swing and shows the line, Update turns the pivot from the time swept so far, and Lock keeps the
 * direction it then has. Lock leaves the line visible, so Hide has to follow once the aim is done
 * with.
 */
#include "game/minigames/bowling/BowlingAimArrow.h"

#include <cmath>

#include "engine/render/renderers/LineRenderer.h"
#include "game/minigames/bowling/BowlingConfig.h"

namespace fernwick {

void BowlingAimArrow::Describe(Schema<BowlingAimArrow>& schema) {
    schema.Field("pivot", &BowlingAimArrow::_pivot)
        .Required("line", &BowlingAimArrow::_line)
        .Required("config", &BowlingAimArrow::config);
}

void BowlingAimArrow::Awake() {
    if (!_pivot) _pivot = &Owner();
    ApplyLinePositions();
    SetLineVisible(false);
}

void BowlingAimArrow::ApplyLinePositions() {
    _line->SetWorldSpace(false);
    const std::array<Vec3, 2> points{Vec3(0), Vec3(0, 0, config->ArrowLength())};
    _line->SetPositions(points);
}

void BowlingAimArrow::SetLineVisible(bool visible) { _line->SetEnabled(visible); }

void BowlingAimArrow::BeginAim() {
    _sweepTime = 0;
    _isSweeping = true;
    // One curve is kept for the whole swing, since each call to the config may draw another.
    _activeSweepCurve = config->GetSweepEaseCurve();
    SetAngle(-config->SweepRangeDegrees());
    ApplyLinePositions();
    SetLineVisible(true);
}

void BowlingAimArrow::Update() {
    if (!_isSweeping) return;
    _sweepTime += Time::DeltaTime();
    const float range = config->SweepRangeDegrees();
    // At a range of 30 and a speed of 60, progress gains 1 a second: the wave is 0 at the start, 1
    // after one second and 0 again after two. The test keeps a range of 0 from dividing by zero.
    const float progress = range > 0 ? _sweepTime * config->SweepSpeedDegrees() / (2 * range) : 0;
    // Back and forth: a triangle wave over two sweeps.
    const float wave = 1 - std::abs(std::fmod(progress, 2.0f) - 1);
    const float eased = Clamp01(_activeSweepCurve.Evaluate(wave));
    SetAngle(-range + 2 * range * eased);
}

void BowlingAimArrow::SetAngle(float degrees) { _pivot->SetLocalRotation(AngleAxis(degrees, Vector::Up)); }

float BowlingAimArrow::Angle() const {
    const Vec3 forward = _pivot->LocalRotation() * Vector::Forward;
    return std::atan2(forward.x, forward.z) * 57.29578f;
}

void BowlingAimArrow::Lock() {
    _lockedDirection = _pivot->Forward();
    _isSweeping = false;
}

void BowlingAimArrow::Hide() {
    _isSweeping = false;
    SetLineVisible(false);
}

void BowlingAimArrow::HideImmediate() { SetLineVisible(false); }

}  // namespace fernwick

/*
 * Measures the speed of its own object on every update and writes the figures to whichever labels
 * are set. `Awake` takes the starting poses and time, so the first update has something to compare
 * with. Travel and turning are measured apart, and each moves its stored values on only when it
 * detects a change in the world pose.
 */
#include "game/core/speed/SpeedometerLocal.h"

#include "engine/ui/Text.h"

namespace fernwick {
namespace {

void Show(Text* label, float speed) {
    // Labels are optional, and each can be left out on its own.
    if (label) label->SetText(fmt::to_string(speed));
}

}  // namespace

void SpeedometerLocal::Describe(Schema<SpeedometerLocal>& schema) {
    schema.Field("worldLinearSpeedDebug", &SpeedometerLocal::_worldLinearSpeedDebug)
        .Field("localLinearSpeedDebug", &SpeedometerLocal::_localLinearSpeedDebug)
        .Field("worldAngularSpeedDebug", &SpeedometerLocal::_worldAngularSpeedDebug)
        .Field("localAngularSpeedDebug", &SpeedometerLocal::_localAngularSpeedDebug);
}

void SpeedometerLocal::Awake() {
    _previousWorld = Owner().WorldPose();
    _previousLocal = Owner().LocalPose();
    _previousTime = Time::Now();
}

void SpeedometerLocal::Update() {
    MeasureTravel();
    MeasureTurn();
    Show(_worldLinearSpeedDebug, _worldLinearSpeed);
    Show(_localLinearSpeedDebug, _localLinearSpeed);
    Show(_worldAngularSpeedDebug, _worldAngularSpeed);
    Show(_localAngularSpeedDebug, _localAngularSpeed);
}

void SpeedometerLocal::MeasureTravel() {
    _worldLinearSpeed = _localLinearSpeed = 0;
    const Vec3 world = Owner().Position(), local = Owner().LocalPosition();
    // The stored position stays as it is here, so a drift too slow to notice in one frame adds up
    // until it counts as a move.
    if (Approximately(world, _previousWorld.position)) return;

    // Both stored positions move on together. A local shift made while the world position held
    // still is therefore included in the next `localMove`.
    const Vec3 worldMove = world - std::exchange(_previousWorld.position, world);
    const Vec3 localMove = local - std::exchange(_previousLocal.position, local);
    // Divided by the physics step, not by the frame time: with a step of 0.02, a move of 0.1 reads
    // as 5.
    _worldLinearSpeed = Length(worldMove) / Time::FixedStep;
    _localLinearSpeed = Length(localMove) / Time::FixedStep;
    _directionGlobal = Normalized(worldMove);
    _directionLocal = Normalized(localMove);
}

void SpeedometerLocal::MeasureTurn() {
    _worldAngularSpeed = _localAngularSpeed = 0;
    const Quat world = Owner().Rotation(), local = Owner().LocalRotation();
    if (Approximately(world, _previousWorld.rotation)) return;

    // The time runs from the last turn that was noticed, the same span over which the stored
    // rotation has been waiting.
    const float elapsed = Time::Now() - std::exchange(_previousTime, Time::Now());
    // Two turns at the same time value would divide by zero; the speeds then stay at 0.
    if (elapsed > 0) {
        _worldAngularSpeed = Angle(_previousWorld.rotation, world) / elapsed;
        _localAngularSpeed = Angle(_previousLocal.rotation, local) / elapsed;
    }
    _previousWorld.rotation = world;
    _previousLocal.rotation = local;
}

}  // namespace fernwick

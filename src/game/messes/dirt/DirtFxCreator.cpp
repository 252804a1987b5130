/*
 * Drives a tool's particle effects and loop sound from the strokes of its painter. Each paint
 * event measures how far the tool moved and how much progress was gained; the regular update lets
 * that gain fade, and turns it into emission, speed and volume. StartUse and StopUse gate the
 * strength, while the loop lives from the start of a stroke to its end.
 */
#include "game/messes/dirt/DirtFxCreator.h"

#include "game/core/update/PersistentUpdateService.h"
#include "game/messes/dirt/Dirt.h"
#include "game/painting/brush/SimpleWorldspacePainter.h"
#include "game/painting/progress/PaintableContainer.h"

namespace fernwick {

namespace {

// Between two points of a stroke, a thousandth of the stain is full emission, and two centimetres are full speed.
constexpr float LevelPerProgress = 1000;
// Half a centimetre between two points gives 0.005 * 50 = 0.25 of full speed.
constexpr float SpeedPerMetre = 50;

// Per second.
constexpr float VolumeRise = 5;
// From silence to full volume takes 0.2 seconds, and back about 0.33.
constexpr float VolumeFall = 3;

float ProgressOf(const IPaintableContainer& container) {
    const auto* measured = dynamic_cast<const PaintableContainer*>(&container);
    // Other kinds of container report no progress, so the effects stay at the base level over
    // them.
    return measured ? measured->GetAvargePaintablesProgress() : 0;
}

}  // namespace

void DirtFxCreator::Describe(Schema<DirtFxCreator>& schema) {
    schema.Field("processFxs", &DirtFxCreator::_processFxs)
        .Required("painter", &DirtFxCreator::_painter)
        .Field("fxHideSpeed", &DirtFxCreator::_fxHideSpeed)
        .Field("detectStrength", &DirtFxCreator::_detectStrength)
        .Field("baseEmissionRate", &DirtFxCreator::_baseEmissionRate)
        .Required("loopSound", &DirtFxCreator::_loopSound)
        .Required("soundCenter", &DirtFxCreator::_soundCenter);
}

void DirtFxCreator::Inject(Container& services) { services.Fill(_audio, _updates); }

void DirtFxCreator::Awake() {
    for (DynamicFx& fx : _processFxs) fx.Initialize();
}

void DirtFxCreator::OnEnable() {
    ListenWhileEnabled(_painter, &SimpleWorldspacePainter::OnStartPaint, &DirtFxCreator::OnStartPaint);
    ListenWhileEnabled(_painter, &SimpleWorldspacePainter::OnUpdatePaint, &DirtFxCreator::OnUpdatePaint);
    ListenWhileEnabled(_painter, &SimpleWorldspacePainter::OnEndPaint, &DirtFxCreator::OnEndPaint);
}

void DirtFxCreator::OnDisable() {
    // Put away in mid-stroke, it would never hear of the end.
    OnEndPaint();
}

void DirtFxCreator::OnActivateObject() {
    _updates->RegisterUpdate(PersistentUpdateType::Regular, {this, &DirtFxCreator::UpdateStep}, _updateHandle, false);
}

void DirtFxCreator::OnDeactivateObject() { _updates->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle); }

void DirtFxCreator::OnStartPaint(IPaintableContainer& container) {
    _savedPos = Owner().Position();
    _moveDeltaMag = 0;
    // Taken at the start, so that progress made before this stroke does not count as a gain.
    _lastSavedProgress = ProgressOf(container);
    _progressDelta = 0;
    TintFrom(container);

    // A loop still held goes on, so two never overlap. A new one starts at the volume the last one
    // stopped at, since the volume moves only while there is a loop.
    if (_loop) return;
    _loop = _audio->PlaySound(_loopSound, _soundCenter);
    if (_loop) _loop->SetVolume(_currentSoundVolume);
}

void DirtFxCreator::TintFrom(const IPaintableContainer& container) {
    // Without a paintable, or a stain above the first one, the effects keep their previous colour.
    if (container.Paintables().empty()) return;
    const Ref<Dirt> dirt = container.Paintables().front()->GetComponentInParent<Dirt>();
    if (!dirt) return;
    for (DynamicFx& fx : _processFxs) fx.ChangeStartColor(dirt->MainDirtColor());
}

void DirtFxCreator::OnUpdatePaint(IPaintableContainer& container) {
    _moveDeltaMag = Distance(_savedPos, Owner().Position());
    _savedPos = Owner().Position();
    const float progress = ProgressOf(container);
    // A smaller gain does not lower one that is still fading.
    _progressDelta = Max(_progressDelta, progress - _lastSavedProgress);
    _lastSavedProgress = progress;
}

void DirtFxCreator::OnEndPaint() {
    _moveDeltaMag = 0;
    for (DynamicFx& fx : _processFxs) fx.UpdateRate(0);
    TryStopMoveSound();
}

void DirtFxCreator::TryStopMoveSound() {
    // Emptied before the stop, so a second call, as when a disable follows the end of a stroke,
    // does nothing.
    if (const PlayingSound loop = std::exchange(_loop, nullptr)) loop->Stop();
}

void DirtFxCreator::UpdateStep(float deltaTime) {
    // At a fade of 0.5 and a step of 0.02 seconds, 0.01 goes: a gain of 0.0105 leaves 0.0005,
    // which is level 0.5.
    _progressDelta = Max(_progressDelta - _fxHideSpeed * deltaTime, 0.0f);
    const float level = Max(_baseEmissionRate, Clamp01(_progressDelta * LevelPerProgress));
    const float strength = _useActive ? Clamp01(level * _detectStrength) : 0;
    for (DynamicFx& fx : _processFxs) {
        // Out of use the rate drops to zero at once, while the speed keeps its last value and the
        // volume glides down.
        fx.UpdateRate(strength);
        if (_useActive) fx.UpdateSpeed(Clamp01(_moveDeltaMag * SpeedPerMetre * _detectStrength));
    }

    if (!_loop) return;
    const float pace = strength < _currentSoundVolume ? VolumeFall : VolumeRise;
    _currentSoundVolume = MoveTowards(_currentSoundVolume, strength, pace * deltaTime);
    _loop->SetVolume(_currentSoundVolume);
}

}  // namespace fernwick

/*
 * Turns drags and presses in the DJ booth into movement of the controls and into events. A knob
 * keeps a progress of 0 to 1, shows it and raises OnProgressChanged, which DJDesk and its
 * controllers listen to. A scratch surface only turns its disc and reports mood; AudioScratcher
 * works from disc angles, not from these events. Knobs and buttons ignore the player until armed,
 * while a surface asks only to be enabled.
 */
#include "game/club/dj/DjBoothControls.h"

#include "engine/particles/ParticleSystem.h"

namespace fernwick {
namespace {

float Along(Vec2 delta, DragAxis axis) { return axis == DragAxis::X ? delta.x : delta.y; }

void Highlight(const Ref<ParticleSystem>& effect, bool highlighted) {
    if (!effect) return;
    highlighted ? effect->Play() : effect->Stop();
}

}  // namespace

void DjBoothConfig::Describe(Schema<DjBoothConfig>& schema) {
    using Self = DjBoothConfig;
    schema.Extends<Record>()
        .Field("scratchMoodPerDegree", &Self::_scratchMoodPerDegree)
        .Field("scratchMaxDeltaPerFrame", &Self::_scratchMaxDeltaPerFrame)
        .Field("scratchPixelsPerDegree", &Self::_scratchPixelsPerDegree)
        .Field("scratchDragAxis", &Self::_scratchDragAxis)
        .Field("knobSensitivity", &Self::_knobSensitivity);
}

void DjKnobControl::Describe(Schema<DjKnobControl>& schema) {
    using Self = DjKnobControl;
    schema.Field("visualTransform", &Self::_visualTransform)
        .Field("config", &Self::_config)
        .Field("axis", &Self::_axis)
        .Field("clampMode", &Self::_clampMode)
        .Field("sensitivityMultiplier", &Self::_sensitivityMultiplier)
        .Field("initialProgress", &Self::_initialProgress)
        .Field("visualAxis", &Self::_visualAxis)
        .Field("visualMinAngle", &Self::_visualMinAngle)
        .Field("visualMaxAngle", &Self::_visualMaxAngle)
        .Field("moodDeltaPerProgress", &Self::_moodDeltaPerProgress)
        .Field("visualMode", &Self::_visualMode)
        .Field("visualMinPosition", &Self::_visualMinPosition)
        .Field("visualMaxPosition", &Self::_visualMaxPosition)
        .Field("onProgressChanged", &Self::OnProgressChanged)
        .Field("controlType", &Self::_controlType)
        .Field("requestEffect", &Self::_requestEffect)
        .Field("successEffect", &Self::_successEffect);
}

void DjKnobControl::Awake() {
    // Set without raising OnProgressChanged, so listeners keep their own starting values until the
    // knob is first dragged.
    _progress = _initialProgress;
    if (!_visualTransform) return;
    // Taken before ApplyVisual first turns the visual, since later rotations are built on it.
    _visualBaseRotation = _visualTransform->LocalRotation();
    _visualBasePosition = _visualTransform->LocalPosition();
    ApplyVisual();
}

void DjKnobControl::ApplyVisual() {
    if (!_visualTransform) return;
    const float t = Clamp01(_progress);
    if (_visualMode == VisualMode::Position) {
        _visualTransform->SetLocalPosition(_visualMinPosition + (_visualMaxPosition - _visualMinPosition) * t);
    } else {
        const float angle = _visualMinAngle + (_visualMaxAngle - _visualMinAngle) * t;
        // Built from the resting rotation and not the current one, so repeated calls do not add
        // up. With limits of -90 and 90, a progress of 0.25 gives -45 degrees.
        _visualTransform->SetLocalRotation(_visualBaseRotation * AngleAxis(angle, _visualAxis));
    }
}

void DjKnobControl::OnDrag(Vec2 delta) {
    if (!_isArmed || !_config) return;
    // A drag of 50 at a sensitivity of 0.002 and a multiplier of 1 changes the progress by 0.1.
    const float change = Along(delta, _axis) * _config->KnobSensitivity() * _sensitivityMultiplier;
    float next = _progress + change;
    // Wrapping carries over the end either way: 0.95 + 0.1 becomes 0.05, and 0.05 - 0.1 becomes
    // 0.95. Otherwise the clamp below stops the first at 1 and the second at 0.
    if (_clampMode == ClampMode::Wrap) next -= std::floor(next);
    next = Clamp01(next);
    // A knob held against its stop reports nothing, however far the drag goes on.
    if (next == _progress) return;
    _progress = next;
    // The visual is moved first, so listeners find the knob already in its new place.
    ApplyVisual();
    OnProgressChanged(_progress);
    // The size of the drag is reported, not that of the step taken: a drag of 0.1 from 0.95 to the
    // stop at 1 still counts as 0.1.
    OnInteracted(_controlType, std::abs(change));
    if (_moodDeltaPerProgress != 0) OnAction(std::abs(change) * _moodDeltaPerProgress);
}

void DjKnobControl::SetRequestHighlight(bool highlighted) { Highlight(_requestEffect, highlighted); }

void DjKnobControl::PlaySuccessEffect() {
    if (_successEffect) _successEffect->Play();
}

void DjScratchSurface::Describe(Schema<DjScratchSurface>& schema) {
    using Self = DjScratchSurface;
    schema.Required("discTransform", &Self::_discTransform)
        .Required("config", &Self::_config)
        .Field("controlType", &Self::_controlType)
        .Field("requestEffect", &Self::_requestEffect)
        .Field("successEffect", &Self::_successEffect);
}

void DjScratchSurface::OnDrag(Vec2 delta) {
    // The pixels for each degree are divided by below, so zero or less is turned away here.
    if (!IsEnabled() || !_config || !_discTransform || _config->ScratchPixelsPerDegree() <= 0) return;
    // A drag of 30 pixels at 2 pixels for each degree turns the disc by 15 degrees.
    const float angle = Along(delta, _config->ScratchDragAxis()) / _config->ScratchPixelsPerDegree();
    _discTransform->SetLocalRotation(_discTransform->LocalRotation() * AngleAxis(angle, Vector::Up));
    // The cap holds the mood only; the disc has already turned by the full angle. At 0.01 for each
    // degree and a cap of 0.1, 15 degrees give 0.1 and not 0.15.
    const float mood = std::min(std::abs(angle) * _config->ScratchMoodPerDegree(), _config->ScratchMaxDeltaPerFrame());
    // A drag across the chosen axis gives no mood and raises no events.
    if (!(mood > 0)) return;
    OnScratchDelta(mood);
    OnInteracted(_controlType, mood);
}

void DjScratchSurface::SetRequestHighlight(bool highlighted) { Highlight(_requestEffect, highlighted); }

void DjScratchSurface::PlaySuccessEffect() {
    if (_successEffect) _successEffect->Play();
}

void DjPressButton::Describe(Schema<DjPressButton>& schema) {
    using Self = DjPressButton;
    schema.Field("moodDelta", &Self::_moodDelta)
        .Field("pressSound", &Self::_pressSound)
        .Field("onPressed", &Self::OnPressed)
        .Field("controlType", &Self::_controlType);
}

void DjPressButton::OnPressDown() {
    // An unarmed button does not even click, as the check comes before the sound.
    if (!_isArmed) return;
    if (_pressSound && _audioManager) _audioManager->PlaySound(_pressSound, Owner().Position());
    OnPressed();
    OnAction(_moodDelta);
    // A press counts as 1, where knobs report the size of the drag and surfaces the mood.
    OnInteracted(_controlType, 1);
}

}  // namespace fernwick

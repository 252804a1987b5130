/*
 * Turns drags and button presses into a shot. Activate arms it for one cue ball; from then on a
 * drag changes the yaw and marks the lines for redrawing, a held button runs the charge in Update,
 * and LateUpdate redraws marked lines and moves the cue. Letting go works out the speed, starts
 * the cue's stroke and raises OnShot. The aim stays armed after a shot until Deactivate is called.
 */
#include "game/minigames/billiards/aim/BilliardAimController.h"

#include <cmath>

#include "engine/render/renderers/LineRenderer.h"
#include "engine/ui/Image.h"
#include "game/minigames/billiards/aim/BilliardAimConfig.h"
#include "game/minigames/billiards/aim/BilliardCueVisual.h"
#include "game/minigames/billiards/driver/BilliardSimulationDriver.h"
#include "game/player/input/touch/CustomButton.h"

namespace fernwick {

void BilliardAimController::Describe(Schema<BilliardAimController>& schema) {
    using Self = BilliardAimController;
    schema.Required("config", &Self::_config)
        .Required("simulationDriver", &Self::_simulationDriver)
        .Required("shootButton", &Self::_shootButton)
        .Required("aimLine", &Self::_aimLine)
        .Required("targetBallLine", &Self::_targetBallLine)
        .Required("powerSlider", &Self::_powerSlider)
        .Required("powerSliderRoot", &Self::_powerSliderRoot)
        .Required("cueVisual", &Self::_cueVisual);
}

void BilliardAimController::Awake() {
    // The traced points are world positions, so the lines must not apply their own transform to
    // them.
    _aimLine->SetWorldSpace(true);
    _targetBallLine->SetWorldSpace(true);
    _aimLine->SetEnabled(false);
    _targetBallLine->SetEnabled(false);
    ShowPowerBar(false);
}

Vec3 BilliardAimController::AimDirection() const {
    const float radians = _yawDeg * 0.017453292f;
    // Yaw 90 gives +X. With y at 0 the direction stays level and has length 1.
    return {std::sin(radians), 0, std::cos(radians)};
}

void BilliardAimController::ShowPowerBar(bool shown) {
    _powerSlider->SetFillAmount(0);
    _powerSliderRoot->SetActive(shown);
}

void BilliardAimController::Activate(SceneObject& cueBall) {
    _cueBall = &cueBall;
    _charging = false;
    _yawDeg = 0;
    _charge = 0;
    _isArmed = true;
    _shootButton->OnPointerDownAction.Add(this, &BilliardAimController::HandleShootDown);
    _shootButton->OnPointerUpAction.Add(this, &BilliardAimController::HandleShootUp);
    _aimLine->SetEnabled(true);
    _targetBallLine->SetEnabled(true);
    _targetBallLine->SetPositionCount(0);
    ShowPowerBar(true);
    _cueVisual->Show();
    _cueVisual->UpdateAim(cueBall.Position(), AimDirection(), 0);
    // The lines are drawn right here, so LateUpdate needn't trace them a second time.
    _aimLineDirty = false;
    UpdateAimLine();
}

void BilliardAimController::Deactivate() {
    if (!_isArmed) return;
    _isArmed = false;
    _charging = false;
    _shootButton->OnPointerDownAction.Remove(this, &BilliardAimController::HandleShootDown);
    _shootButton->OnPointerUpAction.Remove(this, &BilliardAimController::HandleShootUp);
    _aimLine->SetEnabled(false);
    _targetBallLine->SetPositionCount(0);
    _targetBallLine->SetEnabled(false);
    ShowPowerBar(false);
    // The stroke hides the cue itself when it ends.
    if (!_cueVisual->IsAnimating) _cueVisual->Hide();
}

// The way a finger goes before it counts as a drag turns the aim too, so that a drag turns it by all its length.
void BilliardAimController::OnBeginDrag(const PointerEvent& event) {
    if (!_isArmed) return;
    // With a press at x 100 and the drag beginning at 112 with a delta of 3, this adds 9 pixels,
    // or 3.6 degrees at 0.4 a pixel. The last 3 are left to OnDrag, or they would count twice.
    _yawDeg += (event.position.x - event.pressPosition.x - event.delta.x) * _config->DragSensitivityDegPerPx();
    _aimLineDirty = true;
}

void BilliardAimController::OnDrag(const PointerEvent& event) {
    if (!_isArmed) return;
    _yawDeg += event.delta.x * _config->DragSensitivityDegPerPx();
    _aimLineDirty = true;
}

void BilliardAimController::HandleShootDown() {
    if (!_isArmed) return;
    _charge = 0;
    _chargeTime = 0;
    _charging = true;
    _powerSlider->SetFillAmount(0);
}

void BilliardAimController::Update() {
    if (!_isArmed || !_charging) return;
    _chargeTime += Time::DeltaTime() * _config->ChargeRate();
    // Folds the time into a span of 2, so the charge rises and falls in a straight line: 0.5 gives
    // 0.5, 1 gives 1, 1.5 gives 0.5 and 2 gives 0 again. At a rate of 0.8 that is full after 1.25
    // seconds and empty after 2.5.
    const float r = _chargeTime - 2 * std::floor(_chargeTime / 2);
    _charge = 1 - std::abs(r - 1);
    _powerSlider->SetFillAmount(Clamp01(_charge));
}

void BilliardAimController::LateUpdate() {
    if (!_isArmed) return;
    if (std::exchange(_aimLineDirty, false)) UpdateAimLine();
    // During a stroke the animation places the cue, and placing it here too would pull it back to
    // the aim.
    if (!_cueVisual->IsAnimating && _cueBall) _cueVisual->UpdateAim(_cueBall->Position(), AimDirection(), _charge);
}

void BilliardAimController::HandleShootUp() {
    // A release counts only after a press made while armed.
    if (!_isArmed || !_charging || !_cueBall) return;
    _charging = false;
    // Half charge between 4 and 18 gives 11 metres a second.
    const float speed =
        _config->MinLaunchSpeed() + (_config->MaxLaunchSpeed() - _config->MinLaunchSpeed()) * Clamp01(_charge);
    const Vec3 ball = _cueBall->Position();
    const Vec3 direction = AimDirection();
    // Kept before the reset, because the stroke starts from where the charge had drawn the cue.
    const float charge = _charge;
    _charge = 0;
    _powerSlider->SetFillAmount(0);
    // An earlier stroke left running would go on moving the cue and hide it in the middle of this
    // one.
    _stroke.Stop();
    _cueVisual->Show();
    _stroke = StartRoutine(_cueVisual->PlayShotAnimation(ball, direction, charge));
    // Raised last, so no later step here can undo what a listener does, such as deactivating the
    // aim.
    OnShot(direction, speed);
}

void BilliardAimController::UpdateAimLine() {
    // Traced at the highest speed and not at the charge, so the lines hold still while the shot
    // charges. If there is no trace, both are emptied so that those of an earlier aim don't
    // linger.
    if (!_cueBall || !_simulationDriver->TryTracePreview(_cueBall->Position(), AimDirection(),
                                                         _config->MaxLaunchSpeed(), _config->AimLinePreviewLength(),
                                                         _config->TargetBallLinePreviewLength(), _previewResult)) {
        _aimLine->SetPositionCount(0);
        _targetBallLine->SetPositionCount(0);
        return;
    }
    // A path of more than the buffer's 72 points is cut short there.
    const int count = std::min(_previewResult.CuePathCount, static_cast<int>(_aimLinePositionsBuffer.size()));
    std::copy_n(_previewResult.CuePath.begin(), count, _aimLinePositionsBuffer.begin());
    SetLinePositions(*_aimLine, _aimLinePositionsBuffer, count);
    if (_previewResult.HasBallContact)
        SetLinePositions(*_targetBallLine, _previewResult.ObjectPath, _previewResult.ObjectPathCount);
    else
        _targetBallLine->SetPositionCount(0);
}

void BilliardAimController::SetLinePositions(LineRenderer& line, std::span<const Vec3> positions, int count) {
    // Taking more than the span holds would be undefined, so the count is held within it: 8 asked
    // of 5 gives 5, and -1 gives none.
    line.SetPositions(positions.first(static_cast<size_t>(std::clamp(count, 0, int(positions.size())))));
}

}  // namespace fernwick

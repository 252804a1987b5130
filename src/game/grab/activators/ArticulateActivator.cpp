/*
 * Runs a physical control from its articulation link. An update step sets the drive's target,
 * measures how far the link has come between its limits, switches the state at the thresholds and
 * then reports any change in progress. Forced presses change only the drive's target and
 * stiffness, so the state still follows the measured movement. Delays run as routines, and a
 * running handle doubles as a flag that the step and `ForceUnpress` check.
 */
#include "game/grab/activators/ArticulateActivator.h"

#include "game/core/update/PersistentUpdateService.h"
#include "game/spatial/activity/DynamicActivationZoneLogic.h"
#include "game/spatial/activity/ObjectActivityController.h"

namespace fernwick {

namespace {

// Takes the place of the configured stiffness during a forced press and the reset at the start.
constexpr float ForcedStiffness = 1000;
/// Seconds for which the spring stays that stiff, to bring the link back smartly.
constexpr float UnpressDelay = 1;
// Seconds for which the reset at the start keeps the step from setting its own target.
constexpr float LowerLimitResetTime = 0.2f;

}  // namespace

void ArticulateActivator::Describe(Schema<ArticulateActivator>& schema) {
    using Self = ArticulateActivator;
    schema.Field("articulateType", &Self::_articulateType)
        .Field("axes", &Self::_axes)
        .Field("inverted", &Self::_inverted)
        .Field("activateThreshold", &Self::_activateThreshold)
        .Field("deactivateThreshold", &Self::_deactivateThreshold)
        .Field("positionStiffness", &Self::_positionStiffness)
        .Field("positionDamping", &Self::_positionDamping)
        .Field("rotationStiffness", &Self::_rotationStiffness)
        .Field("rotationDamping", &Self::_rotationDamping)
        .Field("targetValueStepSpeed", &Self::_targetValueStepSpeed)
        .Field("targetValueCurve", &Self::_targetValueCurve)
        .Field("usePhysicClick", &Self::_usePhysicClick)
        .Field("physicClickStiffnessMul", &Self::_physicClickStiffnessMul)
        .Field("debugPress", &Self::_debugPress)
        .Field("resetToLowerLimitOnStart", &Self::_resetToLowerLimitOnStart)
        .Field("autoReset", &Self::_autoReset)
        .Field("resetDelay", &Self::_resetDelay)
        .Field("onChangeState", &Self::OnChangeState)
        .Field("onPress", &Self::OnPress)
        .Method("ForcePress", &Self::ForcePress)
        .Method("ForceUnpress", &Self::ForceUnpress);
}

void ArticulateActivator::Inject(Container& services) { services.Fill(_updates, _activationZones); }

void ArticulateActivator::Awake() {
    _body = GetComponent<ArticulationBody>();
    _updateHandle.AddHandleActivity(GetComponentInParent<ObjectActivityController>());
}

void ArticulateActivator::OnEnable() {
    _updates->RegisterUpdate(PersistentUpdateType::Regular, {this, &ArticulateActivator::UpdateStep}, _updateHandle,
                             true);
}

void ArticulateActivator::OnDisable() {
    if (_updates) _updates->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
}

void ArticulateActivator::Start() {
    // Comes before the reset, whose stiffer spring it would otherwise overwrite.
    SetDriveStrength(1);
    if (_resetToLowerLimitOnStart) _lowerLimitReset = StartRoutine(ResetToLowerLimitRoutine());
    // Measured here so that the first step compares with where the link really is, not with 0.
    _progress = MeasureProgress();
}

void ArticulateActivator::UpdateStep() {
    if (!_body->IsEnabled()) return;
    if (!_lowerLimitReset) SetDriveTarget();

    const float lastProgress = std::exchange(_progress, MeasureProgress());
    // Stands before the early return, so a control unblocked beyond a threshold switches even if
    // the link no longer moves. While blocked, progress is still measured and reported.
    if (!_isBlocked) UpdateState();
    if (_progress == lastProgress) return;
    OnProgressChanged(_progress);
    // Past the threshold the spring weakens, which is felt as a click: with the defaults of a
    // sliding control, stiffness drops from 1000 to 500 and damping from 50 to 25.
    if (_usePhysicClick && !_lowerLimitReset)
        SetDriveStrength(_progress >= _activateThreshold ? _physicClickStiffnessMul : 1);
}

void ArticulateActivator::UpdateState() {
    // The gap between the thresholds stops flicker: with 0.5 and 0.3 it switches on at 0.5, stays
    // on at 0.4 and goes off at 0.29. The state is set before the events, so listeners read the
    // new one.
    if (!_currentState && _progress >= _activateThreshold) {
        _currentState = true;
        OnChangeState(true);
        OnPress();
    } else if (_currentState && _progress < _deactivateThreshold) {
        _currentState = false;
        OnChangeState(false);
    }
}

float ArticulateActivator::MeasureProgress() const {
    // Without degrees of freedom there is no position to read, so the last progress stands.
    if (_body->DofCount() == 0) return _progress;
    const float position =
        _articulateType == ArticulateType::Position
            ? _body->JointPosition()[0]
            : SignedDegrees(_body->JointPosition()[_body->DofCount() == 1 ? 0 : static_cast<int>(_axes)]);
    const ArticulationDrive& drive = _body->Drive(_axes);
    // For limits of 0 and 90, an angle of 22.5 gives 0.25, or 0.75 when inverted.
    const float progress = InverseLerp(drive.lowerLimit, drive.upperLimit, position);
    return _inverted ? 1 - progress : progress;
}

void ArticulateActivator::SetDriveTarget() {
    ArticulationDrive drive = _body->Drive(_axes);
    const float end = _debugPress || _isForcePressed ? 1 : 0;
    const bool isSpring = drive.driveType == ArticulationDriveType::Force;
    // A spring gets its end at once and does the moving itself; other drives are led there step by
    // step, along the curve. The step is kept at the end for springs too, so that blocking, which
    // changes the drive type, does not begin a stroke from an old value.
    _targetValueStep = isSpring ? end : MoveTowards(_targetValueStep, end, Time::DeltaTime() * _targetValueStepSpeed);

    const float fraction = isSpring ? end : _targetValueCurve.Evaluate(_targetValueStep);
    drive.target = Lerp(drive.lowerLimit, drive.upperLimit, _inverted ? 1 - fraction : fraction);
    _body->SetDrive(_axes, drive);
}

void ArticulateActivator::SetDriveStrength(float factor) {
    const bool slides = _articulateType == ArticulateType::Position;
    ArticulationDrive drive = _body->Drive(_axes);
    // A forced press ignores the factor for stiffness, though not for damping.
    drive.stiffness = _isForcePressed ? ForcedStiffness : (slides ? _positionStiffness : _rotationStiffness) * factor;
    drive.damping = (slides ? _positionDamping : _rotationDamping) * factor;
    _body->SetDrive(_axes, drive);
}

void ArticulateActivator::ForcePress() {
    // If an earlier release were still waiting, `ForceUnpress` would return early and leave this
    // press on.
    _unpressDelay.Stop();
    // Set first, as both the target and the strength below depend on it.
    _isForcePressed = true;
    SetDriveTarget();
    SetDriveStrength(1);
    OnForcePress(true);
    if (_autoReset) RestartRoutine(_autoRelease, AutoResetRoutine());
}

void ArticulateActivator::ForceUnpress() {
    _autoRelease.Stop();
    // A second call during the delay neither restarts it nor reports again.
    if (_unpressDelay) return;
    _isForcePressed = false;
    // The stiffness is left alone here; the routine restores it later, unless the click in
    // `UpdateStep` does so first. The next step turns the target back to rest.
    _unpressDelay = StartRoutine(UnpressDelayRoutine());
    OnForcePress(false);
}

Routine ArticulateActivator::AutoResetRoutine() {
    co_await Seconds(_resetDelay);
    ForceUnpress();
}

Routine ArticulateActivator::UnpressDelayRoutine() {
    co_await Seconds(UnpressDelay);
    SetDriveStrength(1);
}

Routine ArticulateActivator::ResetToLowerLimitRoutine() {
    ArticulationDrive drive = _body->Drive(_axes);
    drive.stiffness = ForcedStiffness;
    drive.target = drive.lowerLimit;
    _body->SetDrive(_axes, drive);
    co_await Seconds(LowerLimitResetTime);
    SetDriveStrength(1);
    SetDriveTarget();
}

Routine ArticulateActivator::ChangeBlockState(bool state) {
    // Nothing to change, so the caller is not made to wait a frame.
    if (_isBlocked == state) co_return;
    // Somebody else runs this, and may outlive the control.
    const Ref<ArticulateActivator> alive = this;
    _activationZones->ActivateZoneIn(Owner().Position(), 0.1f, 0.3f);
    co_await NextFrame();
    if (!alive) co_return;

    _isBlocked = state;
    ArticulationDrive drive = _body->Drive(_axes);
    // `SetDriveTarget` takes `Force` for a spring and anything else for a drive to be led.
    // Unblocking sets `Force` whatever the type was before blocking.
    drive.driveType = state ? ArticulationDriveType::Target : ArticulationDriveType::Force;
    _body->SetDrive(_axes, drive);
}

}  // namespace fernwick

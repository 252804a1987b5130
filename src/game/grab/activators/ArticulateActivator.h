#pragma once

#include "engine/base/Curve.h"
#include "engine/physics/ArticulationBody.h"
#include "game/core/Game.h"
#include "game/core/update/UpdateHandle.h"

namespace fernwick {

class DynamicActivationZoneLogic;
class PersistentUpdateService;

/// Whether a joint slides or turns.
enum class ArticulateType { Position, Rotation };
/// Which of the joint's three drives moves the part, and which of its angles is read as it turns.
using ArticulateAxes = Axis;

/// Makes a button, lever or slider of the articulation link on its object. A spring pulls the link to its rest end;
/// pushed or driven far enough the other way, it switches on.
class ArticulateActivator final : public Component {
public:
    static void Describe(Schema<ArticulateActivator>& schema);

    Event<bool> OnChangeState;
    /// Right after it has switched on.
    Event<> OnPress;
    Event<float> OnProgressChanged;
    /// A forced press has begun or ended.
    Event<bool> OnForcePress;

    bool CurrentState() const { return _currentState; }
    /// From 0 at the rest end to 1 at the other.
    float Progress() const { return _progress; }
    bool IsForcePressed() const { return _isForcePressed; }
    bool IsBlocked() const { return _isBlocked; }
    /// Disable it to freeze the control.
    Ref<ArticulationBody> Body() const { return _body; }

    /// Drives it to the far end. The state follows when the link gets there.
    void ForcePress();
    void ForceUnpress();
    /// For the caller to run; takes a frame. A blocked control keeps its state and cannot be pushed.
    Routine ChangeBlockState(bool state);

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void UpdateStep();
    void SetDriveTarget();
    void SetDriveStrength(float factor);
    float MeasureProgress() const;
    void UpdateState();
    Routine AutoResetRoutine();
    Routine UnpressDelayRoutine();
    Routine ResetToLowerLimitRoutine();

    ArticulateType _articulateType = ArticulateType::Position;
    ArticulateAxes _axes = ArticulateAxes::X;
    bool _inverted = false;             ///< It rests at the upper limit.
    float _activateThreshold = 0.5f;    ///< The progress from which it is on.
    float _deactivateThreshold = 0.3f;  ///< And below which it is off again.
    float _positionStiffness = 1000;    ///< Newtons per metre.
    float _positionDamping = 50;
    float _rotationStiffness = 5;  ///< Newton metres per radian.
    float _rotationDamping = 0.5f;
    float _targetValueStepSpeed = 1;  ///< Strokes per second, for a drive that is not a spring.
    Curve _targetValueCurve = Curve::Linear(0, 0, 1, 1);
    bool _usePhysicClick = true;  ///< The spring gives way, by the factor below, past the threshold.
    float _physicClickStiffnessMul = 0.5f;
    bool _debugPress = false;
    bool _resetToLowerLimitOnStart = false;
    bool _autoReset = false;  ///< A forced press ends by itself, after the delay.
    float _resetDelay = 1;    ///< Seconds.

    Ref<PersistentUpdateService> _updates;
    Ref<DynamicActivationZoneLogic> _activationZones;
    UpdateHandle _updateHandle{this};

    Ref<ArticulationBody> _body;
    RoutineHandle _autoRelease;
    RoutineHandle _unpressDelay;
    RoutineHandle _lowerLimitReset;
    float _progress = 0;
    float _targetValueStep = 0;
    bool _currentState = false;
    bool _isForcePressed = false;
    bool _isBlocked = false;
};

}  // namespace fernwick

#pragma once

#include "engine/ui/events/PointerEvent.h"
#include "game/core/Game.h"
#include "game/minigames/billiards/driver/BilliardPreviewResult.h"

namespace engine {
class Image;
class LineRenderer;
}  // namespace engine

namespace fernwick {

class BilliardAimConfig;
class BilliardCueVisual;
class BilliardSimulationDriver;
class CustomButton;

/// The billiards game's aim, on a surface that takes the whole screen: a sideways drag turns the shot about the cue
/// ball, holding the shoot button charges it and letting go plays it. Two lines show where the cue ball would go and
/// where the ball it strikes would, as the simulation traces the shot at full speed; the cue lies behind the ball and
/// draws back with the charge.
class BilliardAimController final : public Component, public IPointerHandler {
public:
    static void Describe(Schema<BilliardAimController>& schema);

    /// The direction along the table and the launch speed, in metres a second.
    Event<Vec3, float> OnShot;

    void Activate(SceneObject& cueBall);
    void Deactivate();
    bool IsArmed() const { return _isArmed; }
    float YawDegrees() const { return _yawDeg; }
    /// Yaw 0 aims along the world's +Z, whichever way the camera looks.
    Vec3 AimDirection() const;
    const BilliardPreviewResult& Preview() const { return _previewResult; }

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

private:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void HandleShootDown();
    void HandleShootUp();
    void UpdateAimLine();
    static void SetLinePositions(LineRenderer& line, std::span<const Vec3> positions, int count);
    void ShowPowerBar(bool shown);

    Asset<BilliardAimConfig> _config;
    Ref<BilliardSimulationDriver> _simulationDriver;
    Ref<CustomButton> _shootButton;
    Ref<LineRenderer> _aimLine;
    Ref<LineRenderer> _targetBallLine;
    Ref<Image> _powerSlider;
    Ref<SceneObject> _powerSliderRoot;
    Ref<BilliardCueVisual> _cueVisual;

    bool _isArmed = false;
    Ref<SceneObject> _cueBall;
    float _yawDeg = 0;
    float _charge = 0;
    bool _charging = false;
    float _chargeTime = 0;
    RoutineHandle _stroke;
    bool _aimLineDirty = false;
    BilliardPreviewResult _previewResult;
    std::array<Vec3, 72> _aimLinePositionsBuffer{};
};

}  // namespace fernwick

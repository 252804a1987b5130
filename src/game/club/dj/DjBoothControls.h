#pragma once

#include "game/core/records/Record.h"
#include "game/core/sound/IAudioService.h"
#include "game/player/input/touch/ITouchButton.h"

namespace engine {
class ParticleSystem;
}

namespace fernwick {

/// What a control of the DJ booth stands for.
enum class DjControlType { None, Scratch, Pitch, Volume, Speed, Play, Pause, Skip, Knob, ScratchLeft, ScratchRight };
/// Which component of the finger's movement drives a control.
enum class DragAxis { X, Y };
enum class ClampMode { Clamped, Wrap };
enum class VisualMode { Rotation, Position };

/// How the booth's knobs and discs answer a finger.
class DjBoothConfig final : public Record {
public:
    static void Describe(Schema<DjBoothConfig>& schema);

    float ScratchMoodPerDegree() const { return _scratchMoodPerDegree; }
    float ScratchMaxDeltaPerFrame() const { return _scratchMaxDeltaPerFrame; }
    float ScratchPixelsPerDegree() const { return _scratchPixelsPerDegree; }
    DragAxis ScratchDragAxis() const { return _scratchDragAxis; }
    float KnobSensitivity() const { return _knobSensitivity; }

private:
    float _scratchMoodPerDegree = 0.05f;
    float _scratchMaxDeltaPerFrame = 2;
    float _scratchPixelsPerDegree = 4;
    DragAxis _scratchDragAxis = DragAxis::X;
    float _knobSensitivity = 0.005f;  ///< Progress for each pixel.
};

/// Tells a knob's listeners its new progress.
using KnobProgressEvent = Event<float>;

/// A knob or a slider of the booth that a finger drags, while it is armed. Its progress runs from 0 to 1.
class DjKnobControl final : public Component, public ITouchButton {
public:
    static void Describe(Schema<DjKnobControl>& schema);

    /// The new progress, each time it changes.
    KnobProgressEvent OnProgressChanged;
    Event<float> OnAction;
    Event<DjControlType, float> OnInteracted;

    DjControlType ControlType() const { return _controlType; }
    float Progress() const { return _progress; }
    bool IsArmed() const { return _isArmed; }
    void SetArmed(bool armed) { _isArmed = armed; }

    void SetRequestHighlight(bool highlighted);
    void PlaySuccessEffect();

    bool Hovering() const override { return true; }
    bool MustHover() const override { return false; }
    bool AllowCameraMovementOnDrag() const override { return false; }
    void OnPressDown() override {}
    void OnPressUp() override {}
    void OnDrag(Vec2 delta) override;

private:
    void Awake() override;
    void ApplyVisual();

    Ref<SceneObject> _visualTransform;  ///< Optional: what turns or slides.
    Asset<DjBoothConfig> _config;
    DragAxis _axis = DragAxis::X;
    ClampMode _clampMode = ClampMode::Clamped;
    float _sensitivityMultiplier = 1;
    float _initialProgress = 0.5f;
    Vec3 _visualAxis{0, 1, 0};
    float _visualMinAngle = 0;
    float _visualMaxAngle = 270;
    float _moodDeltaPerProgress = 0;
    VisualMode _visualMode = VisualMode::Rotation;
    Vec3 _visualMinPosition{0};
    Vec3 _visualMaxPosition{0};
    DjControlType _controlType = DjControlType::None;
    Ref<ParticleSystem> _requestEffect;
    Ref<ParticleSystem> _successEffect;

    float _progress = 0;
    Quat _visualBaseRotation = IdentityRotation;
    Vec3 _visualBasePosition{0};
    bool _isArmed = false;
};

/// A turntable's disc, which a finger spins while the component is enabled.
class DjScratchSurface final : public Component, public ITouchButton {
public:
    static void Describe(Schema<DjScratchSurface>& schema);

    Event<float> OnScratchDelta;
    Event<DjControlType, float> OnInteracted;

    DjControlType ControlType() const { return _controlType; }

    void SetRequestHighlight(bool highlighted);
    void PlaySuccessEffect();

    bool Hovering() const override { return true; }
    bool MustHover() const override { return false; }
    bool AllowCameraMovementOnDrag() const override { return false; }
    void OnPressDown() override {}
    void OnPressUp() override {}
    void OnDrag(Vec2 delta) override;

private:
    Ref<SceneObject> _discTransform;
    Asset<DjBoothConfig> _config;
    DjControlType _controlType = DjControlType::None;
    Ref<ParticleSystem> _requestEffect;
    Ref<ParticleSystem> _successEffect;
};

/// A press button of the booth, which answers only while it is armed.
class DjPressButton final : public Component, public ITouchButton {
public:
    static void Describe(Schema<DjPressButton>& schema);

    Event<> OnPressed;
    Event<float> OnAction;
    Event<DjControlType, float> OnInteracted;

    DjControlType ControlType() const { return _controlType; }
    bool IsArmed() const { return _isArmed; }
    void SetArmed(bool armed) { _isArmed = armed; }

    /// Unarmed, it leaves a finger to what lies behind it: the desk's own button, outside the booth's game.
    bool Hovering() const override { return _isArmed; }
    bool MustHover() const override { return true; }
    bool AllowCameraMovementOnDrag() const override { return false; }
    void OnPressDown() override;
    void OnPressUp() override {}
    void OnDrag(Vec2) override {}

private:
    void Inject(Container& services) override { services.Fill(_audioManager); }

    float _moodDelta = 5;
    Asset<Sound> _pressSound;  ///< Optional.
    DjControlType _controlType = DjControlType::None;

    Ref<IAudioService> _audioManager;
    bool _isArmed = false;
};

}  // namespace fernwick

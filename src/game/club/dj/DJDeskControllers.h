/*
 * Declares the components that stand between the booth's controls and a DJDesk, each of which
 * reports the player's handling through OnPlayerPerformed. The knob controllers act when their
 * progress is set, while AudioScratcher works from a tick that it registers on activation. The
 * scratcher needs the pitch controller as well as the desk, because the controller holds the pitch
 * that a bend returns to.
 */
#pragma once

#include "game/club/performance/IPlayerPerformable.h"
#include "game/core/sound/IAudioService.h"
#include "game/core/update/UpdateHandle.h"
#include "game/spatial/activity/IActivationHandler.h"

namespace fernwick {

class DJDesk;
class DjDeskScreen;
class DjKnobControl;
class PersistentUpdateService;

/// The pitch knob: the desk's music from half speed to half as fast again.
class DJDeskPitchController final : public Component, public IPlayerPerformable {
public:
    static void Describe(Schema<DJDeskPitchController>& schema);

    Event<PerformanceType>& OnPlayerPerformed() override { return _onPlayerPerformed; }
    // The pitch set by the knob, without a bend that the left disc may be adding at the moment.
    float CurrentPitch() const { return _currentPitch; }
    void SetProgress(float progress);

private:
    void OnEnable() override;

    Event<PerformanceType> _onPlayerPerformed;
    Ref<DJDesk> _djDesk;
    Ref<DjKnobControl> _pitchKnob;    ///< Optional.
    Ref<DjDeskScreen> _djDeskScreen;  ///< Optional.
    // The pitch at progress 0 and at progress 1, so the middle of the knob leaves the music as it
    // is.
    Vec2 _minMaxPitch{0.5f, 1.5f};
    // Equal to the desk's own starting pitch; it is not sent to the desk before the knob first
    // moves.
    float _currentPitch = 1;
};

/// The speed knob, which boosts or cuts the music's bass.
class DJDeskCompressorController final : public Component, public IPlayerPerformable {
public:
    static void Describe(Schema<DJDeskCompressorController>& schema);

    Event<PerformanceType>& OnPlayerPerformed() override { return _onPlayerPerformed; }
    float CurrentBassGainDb() const { return _currentBassGainDb; }
    void SetProgress(float progress);

private:
    void OnEnable() override;

    Event<PerformanceType> _onPlayerPerformed;
    Ref<DJDesk> _djDesk;
    Ref<DjKnobControl> _speedKnob;    ///< Optional.
    Ref<DjDeskScreen> _djDeskScreen;  ///< Optional.
    // Decibels at progress 0 and at progress 1; the middle neither boosts nor cuts.
    Vec2 _minMaxBassGainDb{-10, 10};
    float _currentBassGainDb = 0;
};

/// The two turntables: the left one bends the pitch and lets it glide back, the right one scratches.
class AudioScratcher final : public Component, public IPlayerPerformable, public IActivationHandler {
public:
    // The pitch added at a full left turn of 1; a turn the other way raises the pitch instead.
    static constexpr float BackPitch = -2;
    static constexpr float MinScratchPitch = 0.1f;
    static constexpr float PitchRecoveryEpsilon = 0.01f;
    // Compared after the multiplier: at 0.1 for each degree, this is a tenth of a degree in a
    // tick.
    static constexpr float ScratchRotationThreshold = 0.01f;
    static constexpr float ScratchIdleStopSeconds = 0.25f;

    static void Describe(Schema<AudioScratcher>& schema);

    /// Into (-180, 180].
    static float GetRealAngle(float angle) { return angle > 180 ? angle - 360 : angle; }

    Event<PerformanceType>& OnPlayerPerformed() override { return _onPlayerPerformed; }
    float ActualPitch() const;
    // Stays true through the short idle time before the sound is stopped.
    bool IsScratching() const { return _scratchHandle != nullptr; }

    void StopScratchSound();
    void UpdateScratchSound(float rotationAmount, float deltaTime);
    void UpdateScratchPitch(float roughRotation, float deltaTime);

    void OnActivateObject() override;
    void OnDeactivateObject() override;

private:
    void Inject(Container& services) override;
    void Start() override { OnActivateObject(); }
    void OnDisable() override { StopScratchSound(); }
    void OnRegularUpdate(float deltaTime);

    Ref<PersistentUpdateService> _persistentUpdateService;
    Ref<DJDesk> _djDesk;
    Ref<IAudioService> _audioManager;
    Event<PerformanceType> _onPlayerPerformed;
    Asset<Sound> _scratchSound;
    float _pitchChangeSpeed = 0.1f;  ///< The share of the way back for each sixtieth of a second.
    Ref<SceneObject> _leftDisk;
    Ref<SceneObject> _rightDisk;
    float _deltaRotateMultiplier = 0.1f;  ///< For each degree.
    Ref<DJDeskPitchController> _pitchController;

    // Where the glide is now. It can lie below MinScratchPitch, which limits only what the desk is
    // given.
    float _appliedPitch = 1;
    // True from the first turn beyond the dead zone until the pitch is back at the knob's value.
    bool _isBendingPitch = false;
    float _scratchIdleSeconds = 0;
    float _leftDiskRotY = 0;
    float _rightDiskRotY = 0;
    UpdateHandle _updateHandle{this};
    bool _isUpdateRegistered = false;
    PlayingSound _scratchHandle;
};

}  // namespace fernwick

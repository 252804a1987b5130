#pragma once

#include <functional>

#include "game/actors/framework/ActorModule.h"
#include "game/core/update/UpdateHandle.h"

namespace fernwick {

class PersistentUpdateService;

/// Opens and closes an actor's jaw, after the animation has posed it. A singer's mouth follows the level of its voice
/// track; a speaker's follows the openness that its line asks for. A long held note shakes the jaw a little.
class MouthAnimator final : public ActorModule {
public:
    using VoiceHandler = std::function<void(float)>;
    using VoiceAction = std::function<void(const VoiceHandler&)>;

    static void Describe(Schema<MouthAnimator>& schema);

    /// Follows a voice: `subscribe` gets the handler to feed with levels, `unsubscribe` takes it back later.
    void Activate(VoiceAction subscribe, VoiceAction unsubscribe);
    void Deactivate();
    /// One level of the voice, once a frame; ignored while the mouth is driven from outside.
    void MoveMouth(float voiceValue);
    /// Drives the jaw from outside, 0 shut and 1 wide open, until released.
    void SetOpenness(float openness01);
    void ReleaseExternalDrive();
    bool IsExternalDriveActive() const { return _externalDriveActive; }
    /// Writes the jaw at this opening in degrees (0 shut, negative open).
    void ApplyJaw(float displayedAngle);

private:
    void Inject(Container& services) override;
    void InitializeModule() override {}
    void StartLate();
    void StopLate();
    void LateUpdateStep(float step);

    Ref<SceneObject> jawBone;
    float minAngle = 0;               ///< Degrees of opening, shut
    float maxAngle = 10;              ///< and wide open.
    float maxRMSValue = 0.08f;        ///< The smoothed level that opens the mouth fully.
    float rmsSmoothingFactor = 0.1f;  ///< Part of the way to the new level covered each frame.
    float startingAngle = 60;         ///< The closed jaw's angle about its own x axis, in degrees.
    float mouthCloseOpenSpeed = 10;   ///< How fast, per second, the mouth may start and stop following the voice.
    float sinSpeed = 0;               ///< A slow wave on the opening; 0 keeps it still.
    float sustainedVoiceThreshold = 0.04f;
    float sustainedVoiceDuration = 1;        ///< Seconds of held voice before the jaw starts to shake,
    float jitterAmplitude = 1.5f;            ///< by so many degrees,
    float jitterSpeed = 8;                   ///< this fast,
    float jitterFadeInDuration = 0.25f;      ///< fading in and out over so many seconds.
    float angleSmoothingSpeed = 5;           ///< Per second, following a voice.
    float externalDriveSmoothingSpeed = 20;  ///< Per second, driven from outside.

    Ref<PersistentUpdateService> _persistentUpdateService;
    VoiceHandler _voiceHandler;
    VoiceAction _storedUnsubscribe;
    float smoothedRMS = 0;
    float currentAngle = 0;
    float sinTime = 0;
    float sinInfluence = 1;
    float mouthOpenInfluence = 0;
    float latestVoiceValue = 0;
    float sustainedTime = 0;
    float jitterStrength = 0;
    float jitterPerlinTime = 0;
    UpdateHandle _lateUpdateHandle{this};
    bool _externalDriveActive = false;
    float _externalTargetAngle = 0;
    bool _lateRunning = false;
    bool _activatedDrive = false;
};

}  // namespace fernwick

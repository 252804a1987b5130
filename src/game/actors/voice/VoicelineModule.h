#pragma once

#include "engine/base/Curve.h"
#include "engine/base/Event.h"
#include "game/actors/framework/ActorModule.h"
#include "game/actors/voice/VoicelinePalette.h"
#include "game/core/sound/IPlayingSound.h"
#include "game/core/update/UpdateHandle.h"

namespace fernwick {

class Actor;
class ActorSkinModule;
class BodyReferencesModule;
class MouthAnimator;
class PersistentUpdateService;
class SkinModule;
class VoicelineManager;

/// The actor's voice. A state asks it for one line of a kind, or to keep a kind going while the state lasts: a dancer
/// whoops every few seconds, a guest caught being rude speaks up once the player comes close. Every line passes the
/// scene's gate, and while one plays the jaw follows the line's curve and then closes.
class VoicelineModule final : public ActorModule {
public:
    static void Describe(Schema<VoicelineModule>& schema);

    /// Silences whatever the actor was saying, then asks for a line of this kind. Asked before the skin has told
    /// whose voice it is, the line is false now and is said as soon as the skin is on, unless something else was
    /// asked for meanwhile or it waited longer than `pendingLineSeconds`.
    bool TryPlayVoiceline(VoicelineType type, const VoicelineSoundEntry*& entry);
    bool TryPlayVoiceline(VoicelineType type) {
        const VoicelineSoundEntry* entry = nullptr;
        return TryPlayVoiceline(type, entry);
    }
    void StopActiveSound();
    /// Keeps lines of this kind coming as the kind's settings say, until `StopManagedVoiceline`.
    void PlayManagedVoiceline(VoicelineType type);
    /// Ends the repetition; a line that is playing plays on.
    void StopManagedVoiceline();
    /// Silences it and ends the repetition.
    void StopVoiceline();
    VoiceId ResolveVoiceId();
    bool IsVoicelineActive() const { return _isVoicelineActive; }

    Event<> OnVoicelineStarted;
    Event<> OnVoicelineStopped;

private:
    void Inject(Container& services) override;
    void InitializeModule() override {}
    void OnDisable() override {
        StopManagedVoiceline();
        CancelPendingLine();
    }

    VoiceId ResolveVoiceIdForActor();
    void StartMouthDrive(const VoicelineSoundEntry& entry);
    void EndMouthDrive();
    void MouthTick(float dt);
    void ManagedTick(float dt);
    bool AttemptManagedLine();
    void HoldUntilDressed(VoicelineType type);
    void CancelPendingLine();
    void PendingTick(float dt);

    float _mouthCloseoutSeconds = 0.5f;  ///< Seconds over which the jaw closes after a line.
    float _pendingLineSeconds = 2;       ///< Seconds that a line asked for while the skin loads may wait for it.

    Ref<VoicelineManager> _manager;  ///< Optional; a scene without the gate has silent actors.
    Ref<Actor> _actor;
    Ref<BodyReferencesModule> _bodyReferences;
    Ref<PersistentUpdateService> _persistentUpdateService;
    Ref<MouthAnimator> _mouthAnimator;
    Ref<ActorSkinModule> _actorSkinModule;
    Ref<SkinModule> _skinModule;

    VoiceId _voiceId = VoiceId::None;
    bool _voiceIdResolved = false;

    PlayingSound _activeSound;
    const Curve* _activeCurve = nullptr;  ///< The line's row in the scene's palette, which outlives every line.
    float _activeDuration = 0;
    float _elapsed = 0;
    bool _mouthDriving = false;
    bool _sawTimeline = false;
    UpdateHandle _updateHandle{this};
    float _lastOpenness = 0;
    float _closeoutStartOpenness = 0;
    bool _closingOut = false;
    float _closeoutElapsed = 0;
    bool _isVoicelineActive = false;

    VoicelineType _pendingType = VoicelineType::None;
    float _pendingLeft = 0;
    UpdateHandle _pendingUpdateHandle{this};
    bool _pendingTickRegistered = false;

    static constexpr float ApproachPollInterval = 0.25f;
    UpdateHandle _managedUpdateHandle{this};
    bool _managedTickRegistered = false;
    bool _managedActive = false;
    VoicelineType _managedType = VoicelineType::None;
    bool _managedContinuous = false;
    bool _managedApproachRetrigger = false;
    bool _managedOneShotSatisfied = false;
    Vec2 _managedInterval{2, 5};
    float _continuousTimer = 0;
    float _approachPollTimer = 0;
};

}  // namespace fernwick

/*
 * Plays an actor's voice lines and moves its jaw while they sound. A request goes through
 * TryPlayVoiceline, which silences the previous line, settles the voice, asks the manager for a
 * sound and, if one is granted, starts the mouth drive. Three separate ticks on the persistent
 * update service do the rest: one holds a line until the skin is ready, one moves the jaw, and one
 * repeats a managed line. Each tick has its own handle and a flag that tells whether it is
 * registered, and the two must change together.
 */
#include "game/actors/voice/VoicelineModule.h"

#include "engine/base/Random.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/actors/skins/ActorSkinModule.h"
#include "game/actors/skins/variation/SkinModule.h"
#include "game/actors/voice/MouthAnimator.h"
#include "game/actors/voice/VoicelineManager.h"
#include "game/core/update/PersistentUpdateService.h"

namespace fernwick {

void VoicelineModule::Describe(Schema<VoicelineModule>& schema) {
    schema.Field("mouthCloseoutSeconds", &VoicelineModule::_mouthCloseoutSeconds)
        .Field("pendingLineSeconds", &VoicelineModule::_pendingLineSeconds);
}

void VoicelineModule::Inject(Container& services) {
    services.Fill(_actor, _persistentUpdateService);
    // These five may be missing from an actor or scene, so each use of them tests for null first.
    _manager = services.TryResolve<VoicelineManager>();
    _bodyReferences = services.TryResolve<BodyReferencesModule>();
    _mouthAnimator = services.TryResolve<MouthAnimator>();
    _actorSkinModule = services.TryResolve<ActorSkinModule>();
    _skinModule = services.TryResolve<SkinModule>();
}

VoiceId VoicelineModule::ResolveVoiceId() {
    // Asked again at each call until the answer is final; after that the voice drawn for a visitor
    // stays the same for this actor.
    if (!_voiceIdResolved) _voiceId = ResolveVoiceIdForActor();
    return _voiceId;
}

VoiceId VoicelineModule::ResolveVoiceIdForActor() {
    switch (_actor->ActorType()) {
        case ActorType::StripGirl:
        case ActorType::VipStripGirl: _voiceIdResolved = true; return VoiceId::Stripper;
        case ActorType::Barmen: _voiceIdResolved = true; return VoiceId::Bartender;
        case ActorType::Boss: _voiceIdResolved = true; return VoiceId::Boss;
        default: break;
    }
    // The actor skin is asked first, but only once it is set up; until then the plain skin module,
    // if there is one, gives the gender.
    std::optional<Gender> gender;
    if (_actorSkinModule && _actorSkinModule->IsSetup())
        gender = _actorSkinModule->Gender();
    else if (_skinModule)
        gender = _skinModule->Gender();
    if (gender) {
        _voiceIdResolved = true;
        // Drawn once per actor: for a male guest 0.3 gives VisitorM1 and 0.7 gives VisitorM2.
        const bool first = Random::Value() < 0.5f;
        if (*gender == Gender::Male) return first ? VoiceId::VisitorM1 : VoiceId::VisitorM2;
        return first ? VoiceId::VisitorF1 : VoiceId::VisitorF2;
    }
    // A skin that is still being put on will tell the gender at a later line.
    _voiceIdResolved = !_actorSkinModule && !_skinModule;
    return VoiceId::None;
}

bool VoicelineModule::TryPlayVoiceline(VoicelineType type, const VoicelineSoundEntry*& entry) {
    entry = nullptr;
    // Comes before any test that can fail, so even a refused request silences the current line and
    // drops a waiting one.
    StopActiveSound();
    if (!_manager) return false;
    // A guest that is still being dressed has no voice yet, which is no fault: it says the line once its skin tells
    // the gender.
    const VoiceId voice = ResolveVoiceId();
    if (voice == VoiceId::None && !_voiceIdResolved) {
        HoldUntilDressed(type);
        return false;
    }
    // On success the entry is set but the sound may still be null; the jaw then runs on summed
    // frame time alone.
    if (!_manager->TryCreateVoiceOnActor(*_actor, type, voice, entry, _activeSound)) return false;
    StartMouthDrive(*entry);
    return true;
}

void VoicelineModule::HoldUntilDressed(VoicelineType type) {
    if (type == VoicelineType::None || _pendingLineSeconds <= 0) return;
    _pendingType = type;
    _pendingLeft = _pendingLineSeconds;
    if (_pendingTickRegistered) return;
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &VoicelineModule::PendingTick},
                                             _pendingUpdateHandle, false);
    _pendingTickRegistered = true;
}

void VoicelineModule::CancelPendingLine() {
    _pendingType = VoicelineType::None;
    if (_pendingTickRegistered && _persistentUpdateService)
        _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _pendingUpdateHandle);
    _pendingTickRegistered = false;
}

void VoicelineModule::PendingTick(float dt) {
    _pendingLeft -= dt;
    // The time limit is tested before the voice, so a skin that gets ready in the tick in which
    // the wait runs out comes too late.
    if (_pendingLeft < 0) return CancelPendingLine();
    if (ResolveVoiceId() == VoiceId::None && !_voiceIdResolved) return;
    // Copied first, because CancelPendingLine sets the pending kind back to None.
    const VoicelineType type = _pendingType;
    CancelPendingLine();
    TryPlayVoiceline(type);
}

// Leaves the managed repetition alone: TryPlayVoiceline comes through here for each repeated line,
// and ending the repetition would stop a dancer after one whoop.
void VoicelineModule::StopActiveSound() {
    CancelPendingLine();
    EndMouthDrive();
    if (_activeSound) _activeSound->Stop();
    _activeSound.reset();
}

void VoicelineModule::StopVoiceline() {
    StopActiveSound();
    StopManagedVoiceline();
}

void VoicelineModule::StartMouthDrive(const VoicelineSoundEntry& entry) {
    if (!_mouthAnimator) return;
    // A line without jaw keys, like an actor without a mouth animator, is still heard, but
    // IsVoicelineActive stays false and neither event is raised.
    if (entry.JawCurve.Keys().empty()) return;
    _activeCurve = &entry.JawCurve;
    // Without a clip length the curve's last key sets the end: a last key at 1.8 makes the line
    // last 1.8 seconds.
    _activeDuration = entry.ClipLength > 0 ? entry.ClipLength : _activeCurve->Keys().back().time;
    _elapsed = 0;
    _sawTimeline = false;
    _closingOut = false;
    _closeoutElapsed = _closeoutStartOpenness = _lastOpenness = 0;
    if (!_mouthDriving) {
        _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &VoicelineModule::MouthTick},
                                                 _updateHandle, false);
        _mouthDriving = true;
    }
    if (!_isVoicelineActive) {
        _isVoicelineActive = true;
        OnVoicelineStarted();
    }
}

// May be called with nothing playing: the tick is removed and the stop event raised only if they
// were started.
void VoicelineModule::EndMouthDrive() {
    if (_mouthDriving) _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
    _mouthDriving = false;
    // Must come before the curve is cleared, since a set curve is the sign that this module was
    // driving the jaw.
    if (_mouthAnimator && _activeCurve && _mouthAnimator->IsExternalDriveActive())
        _mouthAnimator->ReleaseExternalDrive();
    _activeCurve = nullptr;
    _activeDuration = _elapsed = _closeoutElapsed = _closeoutStartOpenness = 0;
    _closingOut = false;
    if (_isVoicelineActive) {
        _isVoicelineActive = false;
        OnVoicelineStopped();
    }
}

void VoicelineModule::MouthTick(float dt) {
    if (!_mouthAnimator || !_activeCurve) return EndMouthDrive();
    if (_closingOut) {
        _closeoutElapsed += dt;
        // The jaw closes in a straight line from where the curve left it: from 0.8 with 0.5
        // seconds to close, it stands at 0.4 after 0.25 seconds. A closeout of 0 shuts it in one
        // tick.
        const float a = _mouthCloseoutSeconds > 0 ? Clamp01(_closeoutElapsed / _mouthCloseoutSeconds) : 1;
        _mouthAnimator->SetOpenness(_closeoutStartOpenness * (1 - a));
        if (a >= 1) EndMouthDrive();
        return;
    }
    const bool playing = _activeSound && _activeSound->IsPlaying();
    float t;
    // The sound's own position keeps the jaw in step with what is heard. Until it reaches 1 ms, or
    // without a sound, frame time stands in.
    if (playing && _activeSound->TimelinePositionMs() >= 1) {
        t = float(_activeSound->TimelinePositionMs()) / 1000;
        _sawTimeline = true;
    } else {
        _elapsed += dt;
        t = _elapsed;
    }
    // A sound that is not playing ends the line only after it has reported a position, so one that
    // is slow to start is not taken for finished. The duration ends the line in either case.
    if ((t >= _activeDuration && _activeDuration > 0) || (_sawTimeline && !playing)) {
        _closingOut = true;
        _closeoutElapsed = 0;
        _closeoutStartOpenness = _lastOpenness;
        return;
    }
    _lastOpenness = _activeCurve->Evaluate(t);
    _mouthAnimator->SetOpenness(_lastOpenness);
}

void VoicelineModule::PlayManagedVoiceline(VoicelineType type) {
    // An earlier repetition is removed first, so that the one handle is not registered twice.
    if (_managedTickRegistered) {
        _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _managedUpdateHandle);
        _managedTickRegistered = false;
    }
    _managedType = type;
    _managedOneShotSatisfied = false;
    _managedActive = true;
    // The first attempt is made at once, before the settings are read; they decide only what
    // happens afterwards.
    const bool passed = AttemptManagedLine();

    VoicelineTypeSettings settings;
    // Without a manager or settings for this kind, both flags are false and the line is asked for
    // just once.
    if (!_manager || !_manager->TryGetTypeSettings(type, settings)) settings = {};
    _managedContinuous = settings.Continuous;
    _managedApproachRetrigger = settings.ApproachRetrigger;
    _managedInterval = settings.ContinuousInterval;

    if (_managedContinuous) {
        // Min and Max let the interval be written either way round: (5, 2) draws from the same
        // range as (2, 5).
        _continuousTimer =
            Random::Range(Min(_managedInterval.x, _managedInterval.y), Max(_managedInterval.x, _managedInterval.y));
    } else if (!_managedApproachRetrigger || passed) {
        _managedOneShotSatisfied = true;
        return;
    } else {
        // Zero makes the first tick look for the player without waiting out a poll interval.
        _approachPollTimer = 0;
    }
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &VoicelineModule::ManagedTick},
                                             _managedUpdateHandle, false);
    _managedTickRegistered = true;
}

bool VoicelineModule::AttemptManagedLine() { return TryPlayVoiceline(_managedType); }

void VoicelineModule::StopManagedVoiceline() {
    _managedActive = false;
    if (_managedTickRegistered && _persistentUpdateService)
        _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _managedUpdateHandle);
    _managedTickRegistered = false;
}

void VoicelineModule::ManagedTick(float dt) {
    if (_managedActive && _managedContinuous) {
        _continuousTimer -= dt;
        if (_continuousTimer <= 0) {
            // The timer runs from attempt to attempt, whether or not the line was let through. A
            // line longer than the drawn interval is cut off here, because TryPlayVoiceline stops
            // it first.
            AttemptManagedLine();
            _continuousTimer =
                Random::Range(Min(_managedInterval.x, _managedInterval.y), Max(_managedInterval.x, _managedInterval.y));
        }
        return;
    }
    if (_managedActive && _managedApproachRetrigger && !_managedOneShotSatisfied) {
        _approachPollTimer -= dt;
        if (_approachPollTimer > 0) return;
        _approachPollTimer = ApproachPollInterval;
        const Ref<SceneObject> head = _bodyReferences ? _bodyReferences->HeadPoint() : nullptr;
        // With the manager's defaults the player must be within 10 * 0.5 = 5 metres of the head.
        // If the gate refuses the line, the next poll, 0.25 seconds later, tries again.
        if (head && _manager && _manager->IsPlayerWithin(head->Position(), _manager->ProximityRetryDistance()) &&
            AttemptManagedLine()) {
            _managedOneShotSatisfied = true;
            StopManagedVoiceline();
            _managedActive = true;
        }
        return;
    }
    StopManagedVoiceline();
}

}  // namespace fernwick

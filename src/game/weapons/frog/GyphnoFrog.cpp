/*
 * Tracks the actors inside a check area and, while the button is held, puts them in the Gyphno
 * state, spins the eyes, shows the area and pushes on the hand. The distance system's enter and
 * leave events fill _actorsInArea, and press and release flip _isInGyphnoProcess. UpdateStep reads
 * both on each frame, so an actor that walks in during a hold is caught as well as one that was
 * there at the press. The loop sound runs beside this in a routine, which compares its own sound
 * with _loopAudioSource to learn whether it still has anything to fade.
 */
#include "game/weapons/frog/GyphnoFrog.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "game/actors/eyetargets/EyeTarget.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/references/ActorMoveable.h"
#include "game/actors/registry/ActorsContainer.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/core/sound/IAudioService.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/grab/helpers/PickupTriggerHandImpulse.h"
#include "game/grab/pickups/Pickup.h"
#include "game/spatial/distance/DistanceCheckAgent.h"
#include "game/spatial/distance/DistanceCheckArea.h"
#include "game/spatial/distance/DistanceCheckSystem.h"

namespace fernwick {

void GyphnoFrog::Describe(Schema<GyphnoFrog>& schema) {
    using Self = GyphnoFrog;
    // actorsCheckArea and firePoint are required because they are dereferenced without a null
    // check; the eyes, renderers and effects may be left empty and are tested at each use.
    schema.Field("leftEye", &Self::leftEye)
        .Field("rightEye", &Self::rightEye)
        .Field("rotateEyeSpeed", &Self::rotateEyeSpeed)
        .Field("gyphnoAreaRenderers", &Self::_gyphnoAreaRenderers)
        .Field("eyeEffets", &Self::eyeEffets)
        .Required("actorsCheckArea", &Self::actorsCheckArea)
        .Field("actorAgentType", &Self::actorAgentType)
        .Required("firePoint", &Self::_firePoint)
        .Field("startSound", &Self::_startSound)
        .Field("loopSound", &Self::_loopSound)
        .Field("loopFadeInDuration", &Self::_loopFadeInDuration)
        .Field("loopFadeOutDuration", &Self::_loopFadeOutDuration)
        .Field("progressRampSpeed", &Self::progressRampSpeed)
        .Field("nonAffectableStates", &Self::_nonAffectableStates);
}

void GyphnoFrog::Inject(Container& services) {
    services.Fill(_distanceCheckSystem, _persistentUpdateService, _audioManager);
    _actorsContainer = services.TryResolve<ActorsContainer>();
}

void GyphnoFrog::Awake() {
    _eyeTarget = GetComponent<fernwick::EyeTarget>();
    _triggerHandImpulse = GetComponent<PickupTriggerHandImpulse>();
    _pickup = GetComponent<Pickup>();
    for (const Ref<MeshRenderer>& renderer : _gyphnoAreaRenderers) {
        if (!renderer) continue;
        _gyphnoAreaObjs.push_back(renderer->Owner());
    }
    // Has to follow the loop: SetAreaShown also walks _gyphnoAreaObjs, which is empty until the
    // loop has filled it.
    SetAreaShown(false);
}

void GyphnoFrog::Start() { OnActivateObject(); }

void GyphnoFrog::OnActivateObject() { SetUpdatesRegistered(true); }
void GyphnoFrog::OnDeactivateObject() { SetUpdatesRegistered(false); }

void GyphnoFrog::SetUpdatesRegistered(bool registered) {
    // The flag turns repeated requests, such as Start after an activation, into no-ops, so neither
    // step is registered twice. The service is tested first, so without it the flag keeps its
    // value.
    if (!_persistentUpdateService || std::exchange(_areUpdatesRegistered, registered) == registered) return;
    if (registered) {
        _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &GyphnoFrog::UpdateStep},
                                                 _updateHandle, true);
        _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Fixed, {this, &GyphnoFrog::FixedUpdateStep},
                                                 _fixedUpdateHandle, true);
    } else {
        _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
        _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Fixed, _fixedUpdateHandle);
    }
}

// Relies on Awake having fetched _pickup. The two area events are taken off again in OnDisable,
// with the same agent type, area id and methods.
void GyphnoFrog::OnEnable() {
    if (_pickup) ListenWhileEnabled(_pickup, &Pickup::OnUngrabbed, &GyphnoFrog::OnUngrabbed);
    const int area = actorsCheckArea->InstanceId();
    _distanceCheckSystem->RegisterEventOnInAreaId(actorAgentType, area, {this, &GyphnoFrog::OnAgentEnterCheckArea});
    _distanceCheckSystem->RegisterEventOnLeaveAreaId(actorAgentType, area, {this, &GyphnoFrog::OnAgentLeaveCheckArea});
}

void GyphnoFrog::OnDisable() {
    // Comes before the early return, so the sound ends even when there is no distance system left
    // to unsubscribe from.
    StopLoop();
    if (!_distanceCheckSystem) return;
    const int area = actorsCheckArea->InstanceId();
    _distanceCheckSystem->RemoveEventOnInAreaId(actorAgentType, area, {this, &GyphnoFrog::OnAgentEnterCheckArea});
    _distanceCheckSystem->RemoveEventOnLeaveAreaId(actorAgentType, area, {this, &GyphnoFrog::OnAgentLeaveCheckArea});
}

// Let go of, it falls silent at once; the trance follows the button, not the hand.
void GyphnoFrog::OnUngrabbed(GripBase&) { StopLoop(); }

// Follows the agent to its ActorMoveable, actor and state machine, and drops it if any link is
// missing. Entries are keyed by agent: a repeated enter event is ignored, which also keeps the
// mark of an actor already put in a trance.
void GyphnoFrog::OnAgentEnterCheckArea(DistanceCheckAgent& agent, DistanceCheckArea&) {
    const Ref<DistanceCheckAgent> entered = agent;
    if (std::ranges::any_of(_actorsInArea, [&](const ActorAgentInArea& entry) { return entry.agent == entered; }))
        return;
    const Ref<ActorMoveable> moveable = agent.GetComponentInParent<ActorMoveable>();
    const Ref<fernwick::Actor> actor = moveable ? moveable->Actor() : nullptr;
    const Ref<StateMachineModule> machine = actor ? actor->TryGetModule<StateMachineModule>() : nullptr;
    if (!machine) return;
    _actorsInArea.push_back({.agent = entered, .actor = actor, .stateMachineModule = machine});
}

void GyphnoFrog::OnAgentLeaveCheckArea(DistanceCheckAgent& agent, DistanceCheckArea&) {
    const Ref<DistanceCheckAgent> left = agent;
    const auto entry =
        std::ranges::find_if(_actorsInArea, [&](const ActorAgentInArea& inArea) { return inArea.agent == left; });
    if (entry == _actorsInArea.end()) return;
    // The temp value must be cleared before the entry goes, since Release reaches only actors
    // still in the list. Erasing the entry also drops its mark, so the actor can be affected again
    // when it returns.
    if (entry->actor) entry->actor->SetTemp(ActorTempValues::Gyphno, false);
    _actorsInArea.erase(entry);
}

void GyphnoFrog::OnPressed() {
    _isInGyphnoProcess = true;
    _audioManager->PlaySound(_startSound, _firePoint->Position());
    // A fade-out still running would otherwise go on lowering the volume and stop the loop at its
    // end.
    _fadeRoutine.Stop();
    if (!_loopAudioSource || !_loopAudioSource->IsPlaying()) {
        _loopAudioSource = _audioManager->PlaySound(_loopSound, *_firePoint);
        if (_loopAudioSource) {
            // The full volume is read only from a freshly started loop, before it is muted. If it
            // starts at 0.8, the target is 0.8; a new press while the fade-out has reached 0.3
            // keeps that target, where reading it again would make 0.3 the new full volume.
            _loopTargetVolume = _loopAudioSource->Volume();
            _loopAudioSource->SetVolume(0);
        }
    }
    // A press while it fades out fades back up from where it got to, without starting the loop again.
    if (_loopAudioSource) FadeLoop(_loopTargetVolume, _loopFadeInDuration, false);
    SetAreaShown(true);
    for (const Ref<ParticleSystem>& effect : eyeEffets) {
        if (effect) effect->Play();
    }
}

void GyphnoFrog::OnUnpressed() {
    // Only the flag changes here for the actors and the eyes: the next UpdateStep clears the temp
    // values, and the eyes slow down as _progress runs back to 0.
    _isInGyphnoProcess = false;
    _fadeRoutine.Stop();
    if (_loopAudioSource) FadeLoop(0, _loopFadeOutDuration, true);
    SetAreaShown(false);
    for (const Ref<ParticleSystem>& effect : eyeEffets) {
        if (effect) effect->Stop();
    }
}

void GyphnoFrog::SetAreaShown(bool shown) {
    for (const Ref<MeshRenderer>& renderer : _gyphnoAreaRenderers) {
        if (renderer) renderer->SetEnabled(shown);
    }
    for (const Ref<SceneObject>& area : _gyphnoAreaObjs) {
        if (area) area->SetActive(shown);
    }
}

void GyphnoFrog::StopLoop() {
    _fadeRoutine.Stop();
    if (_loopAudioSource) _loopAudioSource->Stop();
    // Forgetting the source makes the next press start a new loop, and tells a waiting Fade that
    // its sound is gone.
    _loopAudioSource = nullptr;
}

void GyphnoFrog::FadeLoop(float volume, float duration, bool stopAtEnd) {
    // Callers stop the previous fade and check _loopAudioSource first, because Fade uses the sound
    // without a null test.
    _fadeRoutine = StartRoutine(Fade(volume, duration, stopAtEnd));
}

Routine GyphnoFrog::Fade(float volume, float duration, bool stopAtEnd) {
    const PlayingSound sound = _loopAudioSource;
    if (duration > 0) {
        const float from = sound->Volume();
        for (float elapsed = 0; elapsed < duration;) {
            // Let go of meanwhile: the loop is gone, and so is the fade.
            if (_loopAudioSource != sound) co_return;
            // Time is added before the volume is set, so the first pass already moves it. From 0.8
            // to 0 over 0.5 s with frames of 0.2 s the volume goes 0.48, 0.16, 0: the third ratio,
            // 1.2, is clamped to 1.
            elapsed += Time::DeltaTime();
            sound->SetVolume(from + (volume - from) * Clamp01(elapsed / duration));
            co_await NextFrame();
        }
        // The loop may have been stopped or replaced during the last wait; without this second
        // check StopLoop could end a newer loop.
        if (_loopAudioSource != sound) co_return;
    }
    sound->SetVolume(volume);
    if (stopAtEnd) StopLoop();
}

void GyphnoFrog::UpdateStep(float deltaTime) {
    // At the default ramp of 8 the spin goes from 0 to 1 in 0.125 s, and back in the same time
    // after the release.
    _progress = MoveTowards(_progress, _isInGyphnoProcess ? 1.0f : 0.0f, progressRampSpeed * deltaTime);
    // At full spin, with the default speed of 5 and a frame of 0.02 s, this gives 1 * 360 * 5 *
    // 0.02 = 36 degrees.
    const float degrees = _progress * 360 * rotateEyeSpeed * deltaTime;
    for (const Ref<SceneObject>& eye : {leftEye, rightEye}) {
        if (eye) eye->SetLocalRotation(eye->LocalRotation() * AngleAxis(degrees, Vector::Forward));
    }
    if (_isInGyphnoProcess)
        Hypnotise();
    else
        Release();
}

void GyphnoFrog::Hypnotise() {
    for (ActorAgentInArea& entry : _actorsInArea) {
        if (!entry.actor || !entry.stateMachineModule) continue;
        const StateMachineModule& machine = *entry.stateMachineModule;
        // The mark limits ChangeState and the event to once per stay. An actor in an excluded
        // state, or in Gyphno already, stays unmarked and is tested again on the next frame, so it
        // is caught as soon as it leaves that state during a hold.
        if (!entry.isInGyphnoProcess && !machine.IsState(ActorStates::Gyphno) &&
            !machine.IsState(std::span<const ActorStates>(_nonAffectableStates))) {
            entry.stateMachineModule->ChangeState(ActorStates::Gyphno);
            entry.isInGyphnoProcess = true;
            OnActorAffected(*entry.actor);
        }
        // Set on every frame of the hold, for marked entries too: Release clears it between holds,
        // and a second hold has to raise it again without a new state change.
        entry.actor->SetTemp(ActorTempValues::Gyphno, true);
    }
}

// The marks stay: a guest that stays in the area is not put in a trance again until it has left and come back.
void GyphnoFrog::Release() {
    for (ActorAgentInArea& entry : _actorsInArea) {
        if (entry.actor) entry.actor->SetTemp(ActorTempValues::Gyphno, false);
    }
}

void GyphnoFrog::FixedUpdateStep(float) {
    // Runs in the fixed step, in time with the physics, and pushes against the direction in which
    // the fire point faces.
    if (_isInGyphnoProcess && _triggerHandImpulse)
        _triggerHandImpulse->HandImpulse(-_firePoint->Forward(), _firePoint->Position());
}

void GyphnoFrogAdapter::Describe(Schema<GyphnoFrogAdapter>& schema) {
    // _gadget is inherited, so its member pointer has the base's type; the adapter is therefore
    // named in the template arguments.
    schema.Extends<GadgetTriggerAdapter>().Field<Ref<GyphnoFrog>, GyphnoFrogAdapter>("gyphnoFrog",
                                                                                     &GyphnoFrogAdapter::_gadget);
}

}  // namespace fernwick

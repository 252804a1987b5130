/*
 * Turns two conditions, being at a mouth and having the trigger pressed, into a puff with a start,
 * a measured length and an end. OnPressed and OnUnpressed only set a flag, which UpdateStep reads
 * on the update service's next call to start, time or end the puff. Releasing the trigger ends the
 * puff without any smoke; the breath-out waits for OnAgentLeaveArea, which holds the mouth whose
 * effects are played. The time gathered in between is what links the two.
 */
#include "game/props/hookah/HookahTube.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/render/material/Material.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/scene/Tweens.h"
#include "game/core/sound/IAudioService.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/props/hookah/HookahDetectArea.h"
#include "game/props/smoking/CigaretteSocket.h"
#include "game/spatial/distance/DistanceCheckAgent.h"
#include "game/spatial/distance/DistanceCheckArea.h"

namespace fernwick {
namespace {

const PropertyId OpacityId("_Opacity");
constexpr float SuctionOpacity = 0.65f;
constexpr float SuctionFade = 0.3f;     ///< Seconds.
constexpr float LongBreathFrom = 0.6f;  ///< Seconds of puff from which the breath-out is the long one.

}  // namespace

void HookahTube::Describe(Schema<HookahTube>& schema) {
    schema.Field("minMaxParticlesCycle", &HookahTube::_minMaxParticlesCycle)
        .Field("maxPuffTimeForParticles", &HookahTube::_maxPuffTimeForParticles)
        .Field("windRenderer", &HookahTube::_windRenderer)
        .Field("suckCenterFx", &HookahTube::_suckCenterFx)
        .Field("puffByTrigger", &HookahTube::_puffByTrigger)
        .Field("puffSound", &HookahTube::_puffSound)
        .Field("isVape", &HookahTube::_isVape)
        .Field("breathOutQuickSound", &HookahTube::_breathOutQuickSound)
        .Field("breathOutLongSound", &HookahTube::_breathOutLongSound);
}

void HookahTube::Inject(Container& services) { services.Fill(_audioManager, _persistentUpdateService); }

void HookahTube::Awake() {
    _agent = GetComponent<DistanceCheckAgent>();
    if (!_agent)
        throw std::runtime_error(fmt::format("{} is a mouthpiece with no agent to meet a mouth", Owner().Path()));
    if (_windRenderer) _windMaterial = _windRenderer->OwnMaterial();
    if (_puffByTrigger) _isTriggerPressed = false;
}

void HookahTube::Start() {
    OnActivateObject();
    // The fade runs from 0 to 0 here; what counts is its completion, which switches the renderer
    // off, and the centre effect being turned off.
    SetSuction(false);
}

void HookahTube::OnEnable() {
    ListenWhileEnabled(_agent, &DistanceCheckAgent::OnAgentInArea, &HookahTube::OnAgentInArea);
    ListenWhileEnabled(_agent, &DistanceCheckAgent::OnAgentLeaveArea, &HookahTube::OnAgentLeaveArea);
}

void HookahTube::OnDisable() {
    StopPuffSound();
    OnDeactivateObject();
}

void HookahTube::OnActivateObject() {
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &HookahTube::UpdateStep},
                                             _updateHandle, true);
}

void HookahTube::OnDeactivateObject() {
    if (_persistentUpdateService) _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
}

void HookahTube::OnAgentInArea(DistanceCheckArea& area) {
    // The agent may meet areas of other kinds; only one with a HookahDetectArea is a mouth.
    if (!area.GetComponent<HookahDetectArea>()) return;
    // Reset on entry and not at each puff, so puffs within one stay add up: 0.3 s and then 0.4 s
    // leave 0.7 s, enough for the long breath.
    _puffTime = 0;
    _isInArea = true;
}

void HookahTube::OnAgentLeaveArea(DistanceCheckArea& area) {
    const Ref<HookahDetectArea> mouth = area.GetComponent<HookahDetectArea>();
    if (!mouth) return;
    _isInArea = false;
    // If the trigger was released earlier, EndPuff has already faded the suction and stopped the
    // sound.
    if (_isPuffStarted) {
        SetSuction(false);
        StopPuffSound();
    }
    // Cleared before the event, so that a listener asking IsPuffing gets false.
    _isPuffStarted = false;
    OnEndPuff();
    // The length must be read before it is zeroed below.
    PuffFx(_puffTime, *mouth);
    _puffTime = 0;
}

void HookahTube::UpdateStep(float deltaTime) {
    if (_isInArea && _isTriggerPressed) {
        if (!_isPuffStarted) StartPuff();
        _puffTime += deltaTime;
    }
    // Leaving the mouth is dealt with in OnAgentLeaveArea, so only the trigger is tested here.
    if (_isPuffStarted && !_isTriggerPressed) EndPuff();
}

void HookahTube::StartPuff() {
    _isPuffStarted = true;
    OnStartPuff();
    SetSuction(true);
    if (_puffSound) _puffAudioSource = _audioManager->PlaySound(_puffSound, Owner());
}

void HookahTube::EndPuff() {
    _isPuffStarted = false;
    SetSuction(false);
    StopPuffSound();
    OnEndPuff();
}

void HookahTube::StopPuffSound() {
    if (_puffAudioSource) _puffAudioSource->Stop();
    _puffAudioSource = {};
}

void HookahTube::SetSuction(bool on) {
    // A fade still running has to go first, or two would write the opacity at once and an old
    // fade-out could hide the renderer during a new puff.
    _windTweener.Kill();
    // The material is set only from the renderer, so having it means that the renderer was there
    // too.
    if (_windMaterial) {
        const Asset<Material> wind = _windMaterial;
        // Faded out, the suction is not drawn at all: a mouthpiece at rest costs no draw for it.
        if (on) _windRenderer->SetEnabled(true);
        // Starts from the opacity reached so far: a fade-in cut short at 0.3 goes back down from
        // 0.3 without a jump.
        _windTweener =
            Tweens::Value(this, _windOpacity, on ? SuctionOpacity : 0.f, SuctionFade, [this, wind](float value) {
                _windOpacity = value;
                wind->SetFloat(OpacityId, value);
            }).OnComplete([this, on] {
                if (!on) _windRenderer->SetEnabled(false);
            });
    }
    if (_suckCenterFx) _suckCenterFx->Owner().SetActive(on);
}

void HookahTube::PuffFx(float puffTime, const HookahDetectArea& area) {
    // Drops the visit in which nothing was drawn, whose time is 0.
    if (puffTime <= 0.001f) return;
    const Asset<Sound>& breath = puffTime < LongBreathFrom ? _breathOutQuickSound : _breathOutLongSound;
    if (breath) _audioManager->PlaySound(breath, Owner());
    const int cycles = BreathCycles(_minMaxParticlesCycle, puffTime, _maxPuffTimeForParticles);
    // Only the first burst takes the cycle count; an effect without bursts plays as it is set up.
    const auto blow = [cycles](ParticleSystem& fx) {
        if (!fx.Settings().bursts.empty()) fx.Settings().bursts.front().cycles = cycles;
        fx.Play();
    };
    // With the default maximum of 1 s, 0.4 s gives the single cloud and 0.5 s the double. The
    // sound changes at its own limit, so 0.55 s pairs the double cloud with the quick breath.
    if (puffTime < _maxPuffTimeForParticles * 0.5f) {
        if (const Ref<ParticleSystem> single = area.SmokeFx()) blow(*single);
        return;
    }
    for (const Ref<ParticleSystem>& fx : area.DoubleSmokeFx())
        if (fx) blow(*fx);
}

}  // namespace fernwick

/*
 * Switches a dryer on when the first agent comes into its check area and off when the last one
 * leaves, changing light, air, particles and looping sound together. The distance system calls the
 * in and leave handlers, which keep the list of agents and raise an event for each listed arrival
 * and departure. The liquid affector beside the dryer listens to those events, keeps its own list
 * of hands and dries them in the late update. The materials are fetched in Start, so ActivateDry
 * and StopDry need it to have run.
 */
#include "game/messes/hands/HandDryer.h"

#include "engine/render/material/Material.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/scene/Tweens.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/messes/hands/HandAffectable.h"
#include "game/spatial/distance/DistanceCheckSystem.h"

namespace fernwick {
namespace {

const PropertyId BaseColorId("_BaseColor");
const PropertyId OpacityId("_Opacity");
constexpr float WindFade = 0.3f;  ///< Seconds.

}  // namespace

void HandDryer::Describe(Schema<HandDryer>& schema) {
    schema.Required("signalRenderer", &HandDryer::_signalRenderer)
        .Required("windRenderer", &HandDryer::_windRenderer)
        .Field("indexOfSignalMaterial", &HandDryer::_indexOfSignalMaterial)
        .Field("signalDefaultColor", &HandDryer::_signalDefaultColor)
        .Field("signalActiveColor", &HandDryer::_signalActiveColor)
        .Field("signalFx", &HandDryer::_signalFx)
        .Required("checkArea", &HandDryer::_checkArea)
        .Field("dryFxs", &HandDryer::_dryFxs)
        .Required("areaCheckType", &HandDryer::_areaCheckType)
        .Field("loopSound", &HandDryer::_loopSound);
}

void HandDryer::Start() {
    // The light is this dryer's own; the air's look is shared by all of them.
    _signalMaterial = _signalRenderer->OwnMaterial(_indexOfSignalMaterial);
    _windMaterial = _windRenderer->OwnMaterial();
    for (DynamicFx& fx : _dryFxs) fx.Initialize();
    // Puts light, particles and sound at rest without raising OnStopDry. Its fade of the air takes
    // 0.3 seconds, which is why the next line hides the air at once.
    StopDry();
    _windRenderer->Owner().SetActive(false);
}

void HandDryer::OnEnable() {
    const int area = _checkArea->InstanceId();
    // The handlers are keyed by agent type and area id, so OnDisable has to pass the same pair to
    // take them off.
    _distanceCheckSystem->RegisterEventOnInAreaId(_areaCheckType, area, {this, &HandDryer::OnAgentInArea});
    _distanceCheckSystem->RegisterEventOnLeaveAreaId(_areaCheckType, area, {this, &HandDryer::OnAgentLeaveArea});
}

void HandDryer::OnDisable() {
    const int area = _checkArea->InstanceId();
    _distanceCheckSystem->RemoveEventOnInAreaId(_areaCheckType, area, {this, &HandDryer::OnAgentInArea});
    _distanceCheckSystem->RemoveEventOnLeaveAreaId(_areaCheckType, area, {this, &HandDryer::OnAgentLeaveArea});
    TryStopMoveSound();
}

void HandDryer::OnAgentInArea(DistanceCheckAgent& agent, DistanceCheckArea&) {
    const Ref<DistanceCheckAgent> entered = agent;
    // An agent reported twice is listed and announced once, so a single leave event is enough to
    // remove it.
    if (std::ranges::count(_agentsInArea, entered) == 0) {
        _agentsInArea.push_back(entered);
        OnStartDryAgent(agent);
    }
    // A second agent gets its own event above but does not restart the fade or raise OnStartDry
    // again.
    if (_isActive) return;
    ActivateDry();
    OnStartDry();
}

void HandDryer::OnAgentLeaveArea(DistanceCheckAgent& agent, DistanceCheckArea&) {
    const auto listed = std::ranges::find_if(_agentsInArea, [&](const auto& one) { return one.Get() == &agent; });
    if (listed != _agentsInArea.end()) {
        _agentsInArea.erase(listed);
        OnStopDryAgent(agent);
    }
    // References to destroyed agents go too, since they would otherwise keep the list from
    // emptying and the dryer running.
    std::erase_if(_agentsInArea, [](const auto& one) { return !one; });
    if (!_isActive || !_agentsInArea.empty()) return;
    StopDry();
    OnStopDry();
}

void HandDryer::ActivateDry() {
    _windRenderer->Owner().SetActive(true);
    _isActive = true;
    if (_signalFx) _signalFx->SetActive(true);
    _signalMaterial->SetColor(BaseColorId, _signalActiveColor);
    const Asset<Material> wind = _windMaterial;
    // Ends a fade-out still under way, which would pull the opacity down against this one. The new
    // fade begins at the opacity reached: stopped at 0.4, it climbs from 0.4 to 1 in 0.3 seconds.
    Tweens::Kill(*this);
    Tweens::Value(this, wind->GetFloat(OpacityId), 1.f, WindFade,
                  [wind](float opacity) { wind->SetFloat(OpacityId, opacity); });
    for (DynamicFx& fx : _dryFxs) fx.UpdateRate(1);
    TryToPlaySound();
}

void HandDryer::StopDry() {
    _isActive = false;
    if (_signalFx) _signalFx->SetActive(false);
    _signalMaterial->SetColor(BaseColorId, _signalDefaultColor);
    const Asset<Material> wind = _windMaterial;
    const Ref<SceneObject> windObject = _windRenderer->Owner();
    Tweens::Kill(*this);
    Tweens::Value(this, wind->GetFloat(OpacityId), 0.f, WindFade, [wind](float opacity) {
        wind->SetFloat(OpacityId, opacity);
    }).OnComplete([this, windObject] {
        // By the time the fade ends the object may be gone or the dryer on again, and then the air
        // must not be hidden.
        if (windObject && !_isActive) windObject->SetActive(false);
    });
    for (DynamicFx& fx : _dryFxs) fx.UpdateRate(0);
    TryStopMoveSound();
}

void HandDryer::TryToPlaySound() {
    if (_isPlayingSound || !_loopSound) return;
    _audioSource = _audioManager->PlaySound(_loopSound, Owner());
    // An empty handle from the audio service leaves the flag false, so the next ActivateDry tries
    // again.
    _isPlayingSound = static_cast<bool>(_audioSource);
}

void HandDryer::TryStopMoveSound() {
    if (!_isPlayingSound) return;
    if (_audioSource) _audioSource->Stop();
    _audioSource = {};
    _isPlayingSound = false;
}

void HandDryerLiquidAffector::Describe(Schema<HandDryerLiquidAffector>& schema) {
    schema.Field("liquidAffectSpeed", &HandDryerLiquidAffector::_liquidAffectSpeed)
        .Field("affectFadeColor", &HandDryerLiquidAffector::_affectFadeColor)
        .Field("fadeDuration", &HandDryerLiquidAffector::_fadeDuration);
}

void HandDryerLiquidAffector::Awake() {
    _handDryer = GetComponent<HandDryer>();
    if (!_handDryer) throw std::runtime_error(fmt::format("{} dries with no dryer beside it", Owner().Path()));
}

void HandDryerLiquidAffector::OnEnable() {
    ListenWhileEnabled(_handDryer, &HandDryer::OnStartDryAgent, &HandDryerLiquidAffector::OnStartDryAgent);
    ListenWhileEnabled(_handDryer, &HandDryer::OnStopDryAgent, &HandDryerLiquidAffector::OnStopDryAgent);
}

void HandDryerLiquidAffector::OnActivateObject() {
    // Start and the activation handler both lead here, so the flag keeps the step from being
    // registered twice.
    if (_isRegistered) return;
    _isRegistered = true;
    _updates->RegisterUpdate(PersistentUpdateType::Late, {this, &HandDryerLiquidAffector::LateStep}, _updateHandle,
                             true);
}

void HandDryerLiquidAffector::OnDeactivateObject() {
    if (!_isRegistered) return;
    _isRegistered = false;
    _updates->RemoveUpdate(PersistentUpdateType::Late, _updateHandle);
}

void HandDryerLiquidAffector::OnStartDryAgent(DistanceCheckAgent& agent) {
    const Ref<HandAffectable> hand = agent.GetComponent<HandAffectable>();
    // Agents without a hand are passed over, and a hand already listed is not tinted or dried
    // twice over.
    if (!hand || std::ranges::count(_liquidAffectables, hand) > 0) return;
    hand->AffectFade(_affectFadeColor, _fadeDuration);
    _liquidAffectables.push_back(hand);
    _isActive = true;
}

void HandDryerLiquidAffector::OnStopDryAgent(DistanceCheckAgent& agent) {
    const Ref<HandAffectable> hand = agent.GetComponent<HandAffectable>();
    if (hand && std::erase(_liquidAffectables, hand) > 0) hand->StopFadeAffect(_fadeDuration);
    _isActive = !_liquidAffectables.empty();
}

void HandDryerLiquidAffector::LateStep(float deltaTime) {
    if (!_isActive) return;
    for (HandAffectable* hand : _liquidAffectables) {
        // The minus sign makes it drying, and scaling by time keeps the rate the same at different
        // frame rates: speed 2 over 0.02 seconds takes off 0.04. The colours are left out so that
        // they stay as they are.
        if (hand) hand->AffectLiquid(std::nullopt, std::nullopt, -_liquidAffectSpeed * deltaTime);
    }
}

void HandDryer::Inject(Container& services) { services.Fill(_audioManager, _distanceCheckSystem); }

void HandDryerLiquidAffector::Inject(Container& services) { services.Fill(_updates); }

}  // namespace fernwick

/*
 * Ties the restroom's smoke to its fires through one number, _clearProgress, which two tweens move
 * in opposite directions: the fan's up to 1, the returning smoke's down to 0. Each step of either
 * tween is written into the room's materials. When the fan's run ends, CheckForSmoke asks the
 * restroom's fires whether they are out, then either stops the alarm or starts the smoke again. A
 * fire lit again brings back smoke and alarm, while the area events switch the restroom's fires on
 * and off with the player. The other bins share only the hints.
 */
#include "game/messes/fires/TrashFireLogic.h"

#include "engine/scene/Tweens.h"
#include "game/hud/hints/HintTargeter.h"
#include "game/messes/fires/ToiletFlashLight.h"
#include "game/messes/fires/ToiletVent.h"
#include "game/spatial/distance/DistanceCheckArea.h"
#include "game/spatial/distance/DistanceCheckSystem.h"

namespace fernwick {

namespace {
const PropertyId HighGradientSettingsId("_HighGradientSettings");
constexpr float AwayCheckDelay = 0.1f;
}  // namespace

using Self = TrashFireLogic;

void TrashFireLogic::Describe(Schema<TrashFireLogic>& schema) {
    schema.Required("toiletFlashLight", &Self::_toiletFlashLight)
        .Required("smokeEntranceDoorRenderer", &Self::_smokeEntranceDoorRenderer)
        .Field("clearProgress", &Self::_clearProgress)
        .Field("progressMultiplier", &Self::_progressMultiplier)
        .Required("toiletMaterials", &Self::_toiletMaterials)
        .Field("overlayedHighGradientSettings", &Self::_overlayedHighGradientSettings)
        .Field("clearHighGradientSettings", &Self::_clearHighGradientSettings)
        .Field("clearDuration", &Self::_clearDuration)
        .Field("resmokeDuration", &Self::_resmokeDuration)
        .Field("clearEase", &Self::_clearEase)
        .Field("resmokeEase", &Self::_resmokeEase)
        .Field("fanSound", &Self::_fanSound)
        .Required("toiletArea", &Self::_toiletArea)
        .Required("playerAgentType", &Self::_playerAgentType)
        .Required("toiletVent", &Self::_toiletVent)
        .Required("trashFires", &Self::_trashFires)
        .Field("otherTrashFires", &Self::_otherTrashFires)
        .Method("OnPressFanButton", &Self::OnPressFanButton);
}

void TrashFireLogic::Inject(Container& services) {
    services.Fill(_audioManager, _distanceCheckSystem);
    // The targeter is optional: where none is bound, RegisterBurningHints returns at once and the
    // rest works as usual.
    _hintTargeter = services.TryResolve<HintTargeter>();
}

// Runs at setup and after any fire is lit again. It goes through both lists each time, so a fire
// that has kept burning is handed to the targeter again.
void TrashFireLogic::RegisterBurningHints() {
    if (!_hintTargeter) return;
    for (const auto* fires : {&_trashFires, &_otherTrashFires}) {
        for (const Ref<TrashFire>& fire : *fires) {
            if (fire && !fire->IsCleared()) _hintTargeter->RegisterHintable(fire.As<IHintableTarget>());
        }
    }
}

void TrashFireLogic::Awake() {
    if (_smokeEntranceDoorRenderer.size() < 2)
        throw std::invalid_argument(Owner().Name() + " needs both leaves of the door in smokeEntranceDoorRenderer");
    // The door shows the smoke of the room it stands in, whichever side it is seen from.
    _smokeEntranceDoorRenderer[1]->SetSharedMaterials(_smokeEntranceDoorRenderer[0]->SharedMaterials());
    // Empty slots are dropped here because the loops in Start and OnEnable use each fire without
    // checking it.
    std::erase_if(_trashFires, [](const Ref<TrashFire>& fire) { return !fire; });
    std::erase_if(_otherTrashFires, [](const Ref<TrashFire>& fire) { return !fire; });
}

void TrashFireLogic::Start() {
    // Nobody switches these flames on and off with the player's comings and goings.
    for (const Ref<TrashFire>& fire : _otherTrashFires) {
        for (DynamicFx& fx : fire->TrashFireFx()) fx.UpdateRate(1);
    }
    StartRoutine(SetupRoutine());
    StartRoutine(DisableFiresIfAway());
}

void TrashFireLogic::OnEnable() {
    for (const Ref<TrashFire>& fire : _trashFires)
        ListenWhileEnabled(fire, &TrashFire::OnResetFireState, &Self::OnFireReset);
    for (const Ref<TrashFire>& fire : _otherTrashFires)
        ListenWhileEnabled(fire, &TrashFire::OnResetFireState, &Self::OnOtherFireReset);
    ListenWhileEnabled(_distanceCheckSystem, &DistanceCheckSystem::OnAgentInArea, &Self::OnAgentEnter);
    ListenWhileEnabled(_distanceCheckSystem, &DistanceCheckSystem::OnAgentLeaveArea, &Self::OnAgentLeave);
}

void TrashFireLogic::OnDestroy() {
    // Both tweens call back into this object, so they must not outlive it.
    _fanTween.Kill();
    _smokeTween.Kill();
    if (_fan) _fan->Stop();
}

// Asks the restroom's fires only: a bin burning elsewhere does not keep the alarm going.
bool TrashFireLogic::IsAllFiresCleared() const {
    return std::ranges::all_of(_trashFires, [](const Ref<TrashFire>& fire) { return !fire || fire->IsCleared(); });
}

Routine TrashFireLogic::SetupRoutine() {
    // The fires are asked a frame later, so that a change they make to themselves in the first
    // frame still counts.
    co_await NextFrame();
    const bool clear = IsAllFiresCleared();
    // Replaces whatever value the schema loaded with one of the two ends, full of smoke or
    // cleared.
    _clearProgress = clear ? 1 : 0;
    UpdateGradientSettings();
    if (clear) {
        _toiletFlashLight->Deactivate();
    } else {
        _toiletFlashLight->Activate();
    }
    RegisterBurningHints();
}

Routine TrashFireLogic::DisableFiresIfAway() {
    // Leaves time for the area check to report a player who begins inside the room; OnAgentEnter
    // then sets the flag and the fires stay on.
    co_await Seconds(AwayCheckDelay);
    if (!_isPlayerInArea) SetFiresActive(false);
}

void TrashFireLogic::UpdateGradientSettings() {
    // The multiplier limits how far the look may go towards clear. At 0.3, a _clearProgress of 0.5
    // gives 0.15 and a full 1 gives 0.3, so the materials stop 30% of the way. The clamp keeps a
    // multiplier above 1 from overshooting the clear settings.
    const float x = Clamp01(_clearProgress * _progressMultiplier);
    const Vec4 settings =
        _overlayedHighGradientSettings + (_clearHighGradientSettings - _overlayedHighGradientSettings) * x;
    for (const Asset<Material>& material : _toiletMaterials) material->SetVector(HighGradientSettingsId, settings);
}

void TrashFireLogic::OnPressFanButton() {
    // A press while the fan runs changes nothing; the run is neither restarted nor made longer.
    if (_fanTween.IsActive()) return;
    // The returning smoke writes the same _clearProgress, so it has to stop before the fan's tween
    // takes over.
    _smokeTween.Kill();
    if (_isFanSoundPlaying && _fan) _fan->Stop();
    if (_fanSound) _fan = _audioManager->PlaySound(_fanSound, _toiletVent->Owner().Position());
    _isFanSoundPlaying = true;
    _toiletVent->Activate();
    // Starts from the present value, so smoke caught halfway back clears from there without a
    // jump, still over the whole _clearDuration.
    _fanTween = Tweens::Value(this, _clearProgress, 1.0f, _clearDuration,
                              [this](float value) {
                                  _clearProgress = value;
                                  UpdateGradientSettings();
                              })
                    .SetEase(_clearEase)
                    .OnComplete([this] {
                        _clearProgress = 1;
                        UpdateGradientSettings();
                        // Emptied before the check, so that IsFanRunning no longer reports a run
                        // and the button can start the next one.
                        _fanTween = {};
                        CheckForSmoke();
                        _toiletVent->Stop();
                    });
}

// With every restroom fire out, the air stays as it is and only the alarm stops. Otherwise the
// smoke returns from the present value, and the alarm is left as it was.
void TrashFireLogic::CheckForSmoke() {
    _smokeTween.Kill();
    if (IsAllFiresCleared()) {
        _toiletFlashLight->Deactivate();
    } else {
        _smokeTween = Tweens::Value(this, _clearProgress, 0.0f, _resmokeDuration,
                                    [this](float value) {
                                        _clearProgress = value;
                                        UpdateGradientSettings();
                                    })
                          .SetEase(_resmokeEase)
                          .OnComplete([this] {
                              _clearProgress = 0;
                              UpdateGradientSettings();
                              _smokeTween = {};
                          });
    }
    if (_isFanSoundPlaying && _fan) _fan->Stop();
}

void TrashFireLogic::OnFireReset() {
    RegisterBurningHints();
    CheckForSmoke();
    // Comes after CheckForSmoke, so the alarm ends up on whichever branch that took.
    _toiletFlashLight->Activate();
}

// The system reports agents and areas of every kind; only the player's agent type in this very
// area object counts.
bool TrashFireLogic::IsPlayerInToilet(const DistanceCheckAgent& agent, const DistanceCheckArea& area) const {
    return &area == _toiletArea.Get() && agent.AgentType() == _playerAgentType;
}

void TrashFireLogic::OnAgentEnter(DistanceCheckAgent& agent, DistanceCheckArea& area) {
    if (!IsPlayerInToilet(agent, area)) return;
    _isPlayerInArea = true;
    SetFiresActive(true);
}

void TrashFireLogic::OnAgentLeave(DistanceCheckAgent& agent, DistanceCheckArea& area) {
    if (!IsPlayerInToilet(agent, area)) return;
    _isPlayerInArea = false;
    SetFiresActive(false);
}

// IsAllFiresCleared goes on asking fires that are switched off, so leaving the room does not make
// them count as out.
void TrashFireLogic::SetFiresActive(bool active) {
    for (const Ref<TrashFire>& fire : _trashFires) {
        if (!fire) continue;
        // Its flames and smoke go with it: the walls that hide the room do not hide a cloud that rises out of it.
        // Switched on first, so that the flames can start.
        if (active) fire->Owner().SetActive(true);
        for (DynamicFx& fx : fire->TrashFireFx()) fx.UpdateRate(active ? 1 : 0);
        // Comes last, once the flames' rate has been set to 0 on a fire that is still active.
        if (!active) fire->Owner().SetActive(false);
    }
}

}  // namespace fernwick

/*
 * Keeps a fire burning until foam puts it out, and lets it be lit again. _progress is the fire's
 * size from 0 to 1: ProcessHit lowers it, UpdateStep raises it again once no foam has hit for a
 * while, and UpdateProgres shows it as the scale of the flames. The smoke runs apart from it,
 * through target rates that UpdateRates moves. At the threshold Clear sets _isCleared, which stops
 * both hits and regrowth until ResetState lights the fire again.
 */
#include "game/messes/fires/TrashFire.h"

#include "engine/scene/Tweens.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/progress/tutorial/ITutorialState.h"
#include "game/props/fire/FireAffectCreator.h"
#include "game/props/fire/FireInteractArea.h"

namespace fernwick {

namespace {
constexpr float FadeOutDuration = 0.2f;  ///< Seconds from put out to gone.
// Flames smaller than this share of their full size are switched off altogether.
constexpr float FlamesShownAbove = 0.01f;
}  // namespace

void TrashFire::Describe(Schema<TrashFire>& schema) {
    schema.Extends<FoamHittable>()
        .Required("fxTransforms", &TrashFire::_fxTransforms)
        .Required("foamHitSmokeFx", &TrashFire::_foamHitSmokeFx)
        .Required("darkSmokeFx", &TrashFire::_darkSmokeFx)
        .Field("foamHitFx", &TrashFire::_foamHitFx)
        .Field("trashFireFx", &TrashFire::_trashFireFx)
        .Field("clearThreshold", &TrashFire::_clearThreshold)
        .Field("unusedDelay", &TrashFire::_unusedDelay)
        .Field("progressSpeed", &TrashFire::_progressSpeed)
        .Field("reProgressSpeed", &TrashFire::_reProgressSpeed)
        .Field("fxChangeSpeed", &TrashFire::_fxChangeSpeed)
        .Required("fireTriggerObject", &TrashFire::_fireTriggerObject)
        .Required("fireDetectPoint1", &TrashFire::_fireDetectPoint1)
        .Required("fireDetectPoint2", &TrashFire::_fireDetectPoint2)
        .Field("detectRadius", &TrashFire::_detectRadius)
        .Field("clearOnStart", &TrashFire::_clearOnStart)
        .Field("hintOffset", &TrashFire::_hintOffset)
        .Field("fireStrength", &TrashFire::_fireStrength)
        .Field("fireSound", &TrashFire::_fireSound)
        .Field("fireKillSound", &TrashFire::_fireKillSound)
        .Required("fireInteractArea", &TrashFire::_fireInteractArea);
}

void TrashFire::Inject(Container& services) {
    FoamHittable::Inject(services);
    services.Fill(_audioManager, _persistentUpdateService, _fireAffectCreator);
    // May be null where there is no tutorial, which is then treated as not being in one.
    _tutorial = services.TryResolve<ITutorialState>();
}

void TrashFire::Awake() {
    if (_fxTransforms.empty()) throw std::invalid_argument(Owner().Name() + " has no flames: fxTransforms is empty");
    // Kept in the order of the flames, as UpdateProgres pairs the two lists by index. It scales
    // from these sizes, so the flames must have their full size at this point.
    for (const Ref<SceneObject>& flame : _fxTransforms) _defaultFxScales.push_back(flame->LocalScale());
    _darkSmokeFx.Initialize();
    _foamHitSmokeFx.Initialize();
    _foamHitSmokeFx.UpdateRate(0);
    for (DynamicFx& fx : _foamHitFx) {
        fx.Initialize();
        fx.UpdateRate(0);
    }
    for (DynamicFx& fx : _trashFireFx) fx.Initialize();
}

void TrashFire::Start() {
    FoamHittable::Start();
    if (_clearOnStart) {
        // Out from the start: nobody put it out, so nothing is paid or marked done.
        _isCleared = true;
        _fireTriggerObject->SetActive(false);
        _progress = 0;
        UpdateProgres();
        _darkSmokeFx.UpdateRate(0);
    } else {
        // A factor of 0 moves no target, but still sends the present rates to the effects where
        // they differ from the last ones sent.
        UpdateRates(0);
        TryToPlayFireSound();
    }
}

void TrashFire::OnEnable() {
    // Switched off, its effects stopped; those that were going go on.
    _darkSmokeFx.Resume();
    _foamHitSmokeFx.Resume();
    for (DynamicFx& fx : _foamHitFx) fx.Resume();
    if (_isFireFxActive) {
        for (DynamicFx& fx : _trashFireFx) fx.Resume();
    }
    ListenWhileEnabled(_fireInteractArea, &FireInteractArea::OnFireEnterArea, &TrashFire::OnFireEnteredFireArea);
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &TrashFire::UpdateStep},
                                             _updateHandle, true);
}

void TrashFire::OnDisable() {
    // At shutdown the club's services may be gone first.
    if (_persistentUpdateService) _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
    TryStopFireKillSound();
}

void TrashFire::OnDestroy() {
    // First of all, since the fade of Clear calls back into this object.
    Tweens::Kill(*this);
    TryStopFireSound();
    TryStopFireKillSound();
    FoamHittable::OnDestroy();
}

// Lights the fire again, whether or not it was out. It sets no size itself.
void TrashFire::ResetState() {
    // A fade still running would go on shrinking the flames of the new fire.
    Tweens::Kill(*this);
    _fireTriggerObject->SetActive(true);
    _isCleared = false;
    _foamHitSmokeFx.UpdateRate(0);
    _targetDarkSmokeRate = 1;
    _targetFoamSmokeRate = 0;
    UpdateRates(0);
    OnResetFireState();
    TryToPlayFireSound();
    // No target can be -1, as they are held between 0 and 1, so the next UpdateRates is sure to
    // send both rates to the effects.
    _currentDarkSmokeRate = -1;
    _currentFoamSmokeRate = -1;
}

void TrashFire::OnFireEnteredFireArea(IFireProvider&) {
    // Only a fire that is out catches again from another one, and not during the tutorial.
    if (_isCleared && !(_tutorial && _tutorial->IsTutorial())) ResetState();
}

void TrashFire::ProcessHit() {
    // Starts the wait for regrowth over, even when the fire is already out.
    _currentUnusedTime = 0;
    if (_isCleared) return;
    // Scaled by the frame's time: at a speed of 0.5 and a frame of 0.02 s, a hit takes off 0.01.
    _progress = Clamp01(_progress - Time::DeltaTime() * _progressSpeed);
    OnUpdateProgress();
    UpdateProgres();
    TryToPlayFireKillSound();
    if (_progress <= _clearThreshold) Clear();
    // Foam smoke rises and dark smoke falls; UpdateStep calls this with -1 for the reverse.
    UpdateRates(1);
}

void TrashFire::Clear() {
    // Set before the fade, so that UpdateStep can't let the fire grow back and further hits can't
    // clear it twice.
    _isCleared = true;
    _fireTriggerObject->SetActive(false);
    _darkSmokeFx.UpdateRate(0);
    Tweens::Kill(*this);
    // Above 0 when the threshold is, so the flames shrink away from the size they had rather than
    // vanish.
    const float from = _progress;
    Tweens::Custom(this, FadeOutDuration, [this, from](float t) {
        _progress = Lerp(from, 0.0f, t);
        UpdateProgres();
    }).OnComplete([this] {
        _progress = 0;
        UpdateProgres();
        // The smokes are stopped here as well, since ProcessHit calls UpdateRates after Clear and
        // may have turned them up again.
        _foamHitSmokeFx.UpdateRate(0);
        _darkSmokeFx.UpdateRate(0);
        for (DynamicFx& fx : _foamHitFx) fx.UpdateRate(0);
        OnClear();
    });
    TryStopFireKillSound();
    TryStopFireSound();
    OnCompleteHint();
}

void TrashFire::UpdateStep(float deltaTime) {
    if (_isCleared) return;
    _currentUnusedTime += deltaTime;
    // Regrowth waits until _unusedDelay seconds have passed without a hit. With a delay of 2 and a
    // regrowth speed of 0.1, a fire left at 0.5 is back at 1 about 7 s after the last hit.
    if (_currentUnusedTime >= _unusedDelay) {
        UpdateRates(-1);
        _progress = Clamp01(_progress + _reProgressSpeed * deltaTime);
        UpdateProgres();
        TryStopFireKillSound();
    }
    // Done at each update while the fire burns, even while foam is hitting it, over the capsule
    // between the two detect points.
    _fireAffectCreator->CheckCapsuleAffect(_fireDetectPoint1->Position(), _fireDetectPoint2->Position(), _detectRadius,
                                           _fireStrength);
}

// Moves the two smokes against each other: a positive factor means foam, a negative one recovery.
// A factor of 1 with a frame of 0.02 s and a change speed of 5 takes 0.1 from the dark smoke and
// adds 0.1 to the foam's.
void TrashFire::UpdateRates(float factor) {
    const float step = factor * Time::DeltaTime() * _fxChangeSpeed;
    _targetDarkSmokeRate = Clamp01(_targetDarkSmokeRate - step);
    _targetFoamSmokeRate = Clamp01(_targetFoamSmokeRate + step);
    // The effects are touched only when the rate has changed, so a rate resting at 0 or 1 costs
    // nothing.
    if (_targetFoamSmokeRate != _currentFoamSmokeRate) {
        _currentFoamSmokeRate = _targetFoamSmokeRate;
        _foamHitSmokeFx.UpdateRate(_currentFoamSmokeRate);
        for (DynamicFx& fx : _foamHitFx) fx.UpdateRate(_currentFoamSmokeRate);
    }
    if (_targetDarkSmokeRate != _currentDarkSmokeRate) {
        _currentDarkSmokeRate = _targetDarkSmokeRate;
        _darkSmokeFx.UpdateRate(_currentDarkSmokeRate);
    }
}

void TrashFire::UpdateProgres() {
    for (size_t i = 0; i < _fxTransforms.size(); ++i)
        _fxTransforms[i]->SetLocalScale(_defaultFxScales[i] * Clamp01(_progress));
    const bool shown = _progress > FlamesShownAbove;
    // Objects are switched only when the size crosses the limit, not at each change of it.
    if (shown == _isFireFxActive) return;
    _isFireFxActive = shown;
    for (const Ref<SceneObject>& flame : _fxTransforms) flame->SetActive(shown);
    // Switched off, the flames stopped; a fire lit again must show them again.
    if (shown) {
        for (DynamicFx& fx : _trashFireFx) fx.Resume();
    }
}

void TrashFire::TryToPlayFireSound() {
    // Called for each new start, so a sound that still plays is left alone.
    if (_fireSound && (!_fireAudio || !_fireAudio->IsPlaying()))
        _fireAudio = _audioManager->PlaySound(_fireSound, Owner());
}

void TrashFire::TryToPlayFireKillSound() {
    // Foam hits come again and again; the sound starts with the first and is not stacked by the
    // others.
    if (_fireKillSound && (!_fireKillAudio || !_fireKillAudio->IsPlaying()))
        _fireKillAudio = _audioManager->PlaySound(_fireKillSound, Owner());
}

void TrashFire::TryStopFireSound() {
    if (_fireAudio) _fireAudio->Stop();
    _fireAudio = nullptr;
}

void TrashFire::TryStopFireKillSound() {
    if (_fireKillAudio) _fireKillAudio->Stop();
    // Forgotten here, so that the next hit starts the sound anew.
    _fireKillAudio = nullptr;
}

void TrashFirePoint::Describe(Schema<TrashFirePoint>& schema) {
    schema.Required("trashFire", &TrashFirePoint::_trashFire);
}

void TrashFirePoint::Inject(Container& services) { _tutorial = services.TryResolve<ITutorialState>(); }

void TrashFirePoint::ActivateFire() {
    if (_tutorial && _tutorial->IsTutorial()) return;
    // Unlike a fire that spreads into the area, this doesn't ask whether the fire is out, so one
    // that burns is reset as well.
    _trashFire->ResetState();
}

}  // namespace fernwick

/*
 * Runs a throw from first contact to a fresh rack. A pin's hit, or a ball reaching the pit with no
 * hit, leads through HandleHit to ResultCheck, which waits, counts the pins, shows a text and
 * raises the result events. When no pin is left it awaits ResetSkittles, so resultCheckCor stays
 * running through that whole reset and later hits start no new check. activeSkittles holds the
 * pins that stood at the last count, and _isRackPutAway marks the stretch in which the pins are
 * hidden and claimed by the lane.
 */
#include "game/minigames/bowling/lane/BowlingLogic.h"

#include "engine/base/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Tweens.h"
#include "engine/ui/Text.h"
#include "game/core/sound/IAudioService.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/minigames/bowling/BowlingConfig.h"
#include "game/minigames/bowling/ball/BowlingBall.h"
#include "game/minigames/bowling/lane/BowlingBallsSpawner.h"
#include "game/minigames/bowling/lane/BowlingHidePanel.h"
#include "game/minigames/bowling/lane/BowlingSkittle.h"
#include "game/spatial/activity/DynamicActivationZoneLogic.h"
#include "game/spatial/distance/DistanceCheckArea.h"
#include "game/spatial/distance/DistanceCheckSystem.h"

namespace fernwick {

namespace {
// Lives at file scope because Pick and ResultText return references to it.
const std::string NoText;
const std::string GoodLuck = "good luck";
constexpr float NoHitDelay = 0.1f;          ///< Seconds a ball in the pit waits for a pin to report a hit.
constexpr float ClatterWindow = 0.5f;       ///< Two counted hits this close together clatter.
constexpr float ClatterRest = 1;            ///< Seconds between two clatters.
constexpr float ResultShowDuration = 2;     ///< Seconds a throw's name stays up.
constexpr float PinShrinkDuration = 0.35f;  ///< The pins shrink in 0.3 s; this leaves a frame or two to spare.
constexpr float SpotGrowDuration = 0.5f;

void Stop(const Ref<RigidBody>& body) {
    if (!body) return;
    body->SetVelocity(Vec3(0));
    body->SetAngularVelocity(Vec3(0));
}

const std::string& Pick(const std::vector<std::string>& phrases) {
    if (phrases.empty()) return NoText;
    return phrases[Random::Range(0, static_cast<int>(phrases.size()))];
}
}  // namespace

void BowlingLogic::Describe(Schema<BowlingLogic>& schema) {
    using Self = BowlingLogic;
    // hidePanel and config are used without a null test, so they have to be required; the optional
    // references are tested before use.
    schema.Required("hidePanel", &Self::hidePanel)
        .Required("skittles", &Self::skittles)
        .Required("skittlesSpots", &Self::skittlesSpots)
        .Field("checkDuration", &Self::checkDuration)
        .Field("resultTextContainer", &Self::resultTextContainer)
        .Field("resultTMP", &Self::resultTMP)
        .Field("standingDot", &Self::standingDot)
        .Field("resetDelay", &Self::resetDelay)
        .Required("checkArea", &Self::_checkArea)
        .Field("playArea", &Self::_playArea)
        .Field("resultPhrases", &Self::resultPhrases)
        .Field("missedPhrases", &Self::missedPhrases)
        .Field("completeFx", &Self::completeFx)
        .Field("skittleHitSound", &Self::skittleHitSound)
        .Required("config", &Self::config)
        .Field("powerThrowExplosionFx", &Self::_powerThrowExplosionFx)
        .Field("powerThrowExplosionForce", &Self::_powerThrowExplosionForce)
        .Field("powerThrowExplosionRadius", &Self::_powerThrowExplosionRadius)
        .Field("powerThrowExplosionUpwardsModifier", &Self::_powerThrowExplosionUpwardsModifier)
        .AfterRead(&Self::CheckSettings);
}

void BowlingLogic::CheckSettings() {
    // Ten pins with nine spots are refused as soon as the settings are read.
    if (skittlesSpots.size() != skittles.size())
        throw std::invalid_argument(
            fmt::format("skittlesSpots: {} spots for {} skittles", skittlesSpots.size(), skittles.size()));
}

void BowlingLogic::Inject(Container& services) {
    services.Fill(_distanceCheckSystem, _handsGrabber, _dynamicActivationZoneLogic, _audioManager);
}

void BowlingLogic::Awake() {
    _ballsSpawner = GetComponent<BowlingBallsSpawner>();
    // One tween slot for each spot, since the reset uses the same index for both.
    _skittleTweeners.resize(skittlesSpots.size());
}

void BowlingLogic::OnEnable() {
    for (const Ref<BowlingSkittle>& skittle : skittles)
        ListenWhileEnabled(skittle, &BowlingSkittle::OnHitted, &BowlingLogic::OnSkittleHitted);
    if (_ballsSpawner)
        ListenWhileEnabled(_ballsSpawner, &BowlingBallsSpawner::OnBallEnteredHideArea,
                           &BowlingLogic::OnBallEnteredHideArea);
    SubscribeArea(_checkArea, true);
    // Where both settings name one area, a second subscription would deliver each event twice; the
    // handlers already serve both roles from one call.
    if (_playArea != _checkArea) SubscribeArea(_playArea, true);
    // The start poses are taken once only. Reading them on a later enable could record fallen pins
    // as the rack.
    if (!_isSetUp) StartRoutine(FirstFrame());
}

void BowlingLogic::OnDisable() {
    SubscribeArea(_checkArea, false);
    if (_playArea != _checkArea) SubscribeArea(_playArea, false);
}

void BowlingLogic::OnDestroy() {
    _textScaleTweener.Kill();
    for (const Tween& tween : _skittleTweeners) tween.Kill();
}

void BowlingLogic::SubscribeArea(const Ref<DistanceCheckArea>& area, bool subscribe) {
    // The play area is optional, so a missing one is passed over.
    if (!area || !_distanceCheckSystem) return;
    const int id = area->InstanceId();
    if (subscribe) {
        _distanceCheckSystem->RegisterEventOnInAreaIdAnyAgent(id, {this, &BowlingLogic::OnAgentEntered});
        _distanceCheckSystem->RegisterEventOnLeaveAreaIdAnyAgent(id, {this, &BowlingLogic::OnAgentLeft});
    } else {
        // Removal names the same id and handlers as the registration above, so the two branches
        // must change together.
        _distanceCheckSystem->RemoveEventOnInAreaIdAnyAgent(id, {this, &BowlingLogic::OnAgentEntered});
        _distanceCheckSystem->RemoveEventOnLeaveAreaIdAnyAgent(id, {this, &BowlingLogic::OnAgentLeft});
    }
}

Routine BowlingLogic::FirstFrame() {
    co_await NextFrame();
    _isSetUp = true;
    activeSkittles = skittles;
    // Cleared first so that the poses keep matching skittles index by index.
    startPoses.clear();
    startRots.clear();
    for (const Ref<BowlingSkittle>& skittle : skittles) {
        // Local poses, so the rack returns to its place relative to its parent even if the lane
        // has been moved.
        startPoses.push_back(skittle->Owner().LocalPosition());
        startRots.push_back(skittle->Owner().LocalRotation());
    }
    if (resultTMP) resultTMP->SetText(GoodLuck);
    for (const Ref<BowlingSkittle>& skittle : skittles) skittle->CheckForStanding(standingDot);
}

// Without a spawner the count stays 0, and ShowResult can then never call a strike.
int BowlingLogic::ThrowedBallsCount() const { return _ballsSpawner ? _ballsSpawner->ThrowedBallsCount() : 0; }

void BowlingLogic::ResetThrowedBallsCount() {
    if (_ballsSpawner) _ballsSpawner->ResetThrowedBallsCount();
}

const std::string& BowlingLogic::ResultText() const { return resultTMP ? resultTMP->GetText() : NoText; }

// Each area watches one thing: the check area whether a pin is still on the deck, the play area whether its knocks
// still count. Where the two are one area, both follow it.
void BowlingLogic::OnAgentEntered(DistanceCheckAgent& agent, DistanceCheckArea& area) {
    if (const Ref<BowlingSkittle> skittle = agent.Owner().GetComponent<BowlingSkittle>()) {
        if (&area == _checkArea.Get()) skittle->ChangeHitAreaState(true);
        if (&area == _playArea.Get()) skittle->ChangePlayAreaState(true);
        return;
    }
    // Only a ball entering the play area gets this far, as pins have returned above; a ball in the
    // check area alone activates nothing.
    if (&area == _playArea.Get() && agent.Owner().GetComponent<BowlingBall>())
        _dynamicActivationZoneLogic->ActivateZoneIn(_playArea->Owner().Position(), 2, 1);
}

void BowlingLogic::OnAgentLeft(DistanceCheckAgent& agent, DistanceCheckArea& area) {
    const Ref<BowlingSkittle> skittle = agent.Owner().GetComponent<BowlingSkittle>();
    if (!skittle) return;
    if (&area == _checkArea.Get()) skittle->ChangeHitAreaState(false);
    if (&area == _playArea.Get()) skittle->ChangePlayAreaState(false);
}

void BowlingLogic::OnSkittleHitted(BowlingSkittle& skittle, const Collision& collision) {
    HandleHit(&skittle, &collision);
}

// Both ways into a check meet here: a pin's hit brings a skittle and a collision, a missed throw
// brings null for both.
void BowlingLogic::HandleHit(Ref<BowlingSkittle> skittle, const Collision* collision) {
    if (skittle) {
        skittle->CheckForStanding(standingDot);
        // Only a pin still upright after the fresh check counts towards the clatter.
        if (skittle->IsStanding()) {
            const float now = Time::Now();
            // With hits at 10.0 and 10.4 the gap of 0.4 is within the window, so the sound plays
            // if the last one came at 9.4 or earlier. The start values of -1000 keep the very
            // first hit silent but leave the rest period already over.
            if (now - _lastSkittleHitTime <= ClatterWindow && now - _lastHitSoundTime >= ClatterRest &&
                skittleHitSound) {
                _audioManager->PlaySound(skittleHitSound, skittle->Owner().Position());
                _lastHitSoundTime = now;
            }
            _lastSkittleHitTime = now;
        }
    }
    // Later hits of the same throw neither restart the timer nor start a second count.
    if (resultCheckCor.IsRunning()) return;
    // A pin was hit after all, so the pending miss must not report as well.
    detectingNoHitsCor.Stop();
    detectingNoHitsCor = {};
    Ref<BowlingBall> ball;
    // Stays null when the pin was struck by something other than a ball, such as another pin;
    // ResultCheck then falls back on the ball seen in the pit.
    if (collision) ball = collision->OtherObject().GetComponentInParent<BowlingBall>();
    resultCheckCor = StartRoutine(ResultCheck(skittle, ball));
}

void BowlingLogic::OnBallEnteredHideArea(BowlingBall& ball) {
    // A ball that knocked pins usually arrives while its check is running and needs no second one.
    if (resultCheckCor.IsRunning() || detectingNoHitsCor.IsRunning()) return;
    _fallbackBall = &ball;
    detectingNoHitsCor = StartRoutine(DetectingNoHits());
}

Routine BowlingLogic::DetectingNoHits() {
    const Ref<BowlingBall> ball = _fallbackBall;
    co_await Seconds(NoHitDelay);
    _fallbackBall = ball;
    // Cleared before HandleHit, which stops whatever this handle holds and would otherwise stop
    // the routine that is calling it.
    detectingNoHitsCor = {};
    HandleHit(nullptr, nullptr);
}

Routine BowlingLogic::ResultCheck(Ref<BowlingSkittle> skittle, Ref<BowlingBall> collisionBall) {
    const bool hitStarted = static_cast<bool>(skittle);
    // Counts down frame by frame; with a duration of zero or less the count follows at once.
    for (float left = checkDuration; left > 0;) {
        left -= Time::DeltaTime();
        co_await NextFrame();
    }
    // Standing is judged before the bodies are stopped, and for the active pins only. Stopping
    // covers every pin, fallen ones too.
    for (const Ref<BowlingSkittle>& pin : activeSkittles) pin->CheckForStanding(standingDot);
    for (const Ref<BowlingSkittle>& pin : skittles) Stop(pin->Rigidbody());
    std::vector<Ref<BowlingSkittle>> standing;
    int fallen = 0;
    // Counts only what this throw changed: if 3 of 10 pins were left and 2 of them fall, fallen is
    // 2 and remaining is 1.
    for (const Ref<BowlingSkittle>& pin : activeSkittles) {
        if (pin->IsStanding())
            standing.push_back(pin);
        else
            ++fallen;
    }
    // An older text routine left running would hide the new text when its own two seconds ended.
    _resultTextCor.Stop();
    _resultTextCor = StartRoutine(ShowResult(hitStarted, fallen));
    // Replaced before the events go out, so a listener that reads ActiveSkittles sees the same
    // number it is given.
    activeSkittles = std::move(standing);

    Ref<BowlingBall> ball = collisionBall;
    if (!ball && _fallbackBall) {
        ball = _fallbackBall;
        _fallbackBall = nullptr;
    }
    const int remaining = static_cast<int>(activeSkittles.size());
    if (ball) OnBowlingBallResultGetted(*ball, hitStarted, remaining);
    OnResultGetted(hitStarted, remaining);
    // The flag keeps out a second reset if one has already begun, for instance from a listener of
    // the events above.
    if (activeSkittles.empty() && !_isResetingSkittles) co_await ResetSkittles();
}

Routine BowlingLogic::ShowResult(bool hitStarted, int fallenCount) {
    // Needs the full rack down and exactly one ball in the pit since the last reset. Ten pins
    // felled by the second ball give a count of 2 and an ordinary phrase.
    const bool strike = fallenCount == static_cast<int>(skittles.size()) && ThrowedBallsCount() == 1;
    if (strike) {
        if (completeFx) completeFx->Play();
        ShowText("Strike!");
    } else {
        ShowText(Pick(hitStarted ? resultPhrases : missedPhrases));
    }
    co_await Seconds(ResultShowDuration);
    HideText();
}

void BowlingLogic::ShowText(std::string_view text) {
    if (resultTextContainer) {
        // The earlier tween may still be shrinking the container and would fight the pop to 1.2
        // and back to 1.
        _textScaleTweener.Kill();
        _textScaleTweener = Tweens::NewSequence(resultTextContainer.Get())
                                .Append(Tweens::Scale(*resultTextContainer, 1.2f, 0.1f))
                                .Append(Tweens::Scale(*resultTextContainer, 1, 0.1f));
    }
    if (resultTMP) resultTMP->SetText(text);
}

void BowlingLogic::HideText() {
    // Only the container shrinks; the text itself is kept, so ResultText still returns it after
    // hiding.
    if (!resultTextContainer) return;
    _textScaleTweener.Kill();
    _textScaleTweener = Tweens::Scale(*resultTextContainer, 0, 0.1f);
}

Routine BowlingLogic::ResetSkittles() {
    _isResetingSkittles = true;
    co_await Seconds(resetDelay);
    for (const Ref<BowlingSkittle>& pin : skittles) {
        LetGoOf(*pin);
        // Bodies at rest may have gone to sleep; they are woken before the bar moves and again a
        // quarter of the way through.
        if (const Ref<RigidBody> body = pin->Rigidbody()) body->WakeUp();
    }
    hidePanel->Execute();
    co_await Seconds(hidePanel->ExecuteDuration() / 4);
    for (const Ref<BowlingSkittle>& pin : skittles) {
        if (const Ref<RigidBody> body = pin->Rigidbody()) body->WakeUp();
    }
    co_await Seconds(hidePanel->ExecuteDuration() / 4);
    // Half the pass is over here, so the pins vanish while the bar is still moving.
    PutSkittlesAway();
    co_await Seconds(PinShrinkDuration);
    // Waits until the pins have shrunk, so that neither the spots' collapse nor the jump back to
    // the start poses is seen.
    for (const Ref<SceneObject>& spot : skittlesSpots) spot->SetLocalScale(Vec3(0));
    // The poses are empty until FirstFrame has run, hence the second bound.
    for (size_t i = 0; i < skittles.size() && i < startPoses.size(); ++i) {
        skittles[i]->Owner().SetLocalPosition(startPoses[i]);
        skittles[i]->Owner().SetLocalRotation(startRots[i]);
    }
    co_await NextFrame();
    for (const Ref<BowlingSkittle>& pin : skittles) pin->Show(true);
    for (size_t i = 0; i < skittlesSpots.size(); ++i) {
        _skittleTweeners[i].Kill();
        SceneObject& spot = *skittlesSpots[i];
        _skittleTweeners[i] =
            Tweens::Scale(spot, 1, SpotGrowDuration).OnComplete([&spot] { spot.SetLocalScale(Vec3(1)); });
    }
    ShowText(GoodLuck);
    co_await Seconds(0.5f);
    // The pins remain claimed and out of reach until this call, even though they are already
    // shown.
    LayOutRack();
}

void BowlingLogic::LetGoOf(const BowlingSkittle& pin) {
    if (_handsGrabber && pin.GetPickup() && _handsGrabber->GrabbedPickup() == pin.GetPickup())
        _handsGrabber->Drop(HandType::Right, false, false);
}

void BowlingLogic::PutSkittlesAway() {
    // Set before any pin is touched, so a reset cut short from here on can be recognised by
    // FinishInterruptedReset.
    _isRackPutAway = true;
    for (const Ref<BowlingSkittle>& pin : skittles) {
        // One taken up again while the sweep went by.
        LetGoOf(*pin);
        Stop(pin->Rigidbody());
        if (const Ref<Pickup> pickup = pin->GetPickup()) {
            pickup->Arbiter().Claim(this, {.reason = PickupHolding::Kept, .mode = BodyMode::Kinematic});
            // Out of reach until the rack is laid out: the lane puts each pin back by its place on the lane, which
            // would throw one taken meanwhile as far from the hand as its spot lies from the lane's middle.
            pickup->SetIsGrabbable(false);
            pickup->SetIsAttractable(false);
        }
        pin->Hide(false);
    }
}

// Ends a normal reset and also repairs an interrupted one, so it repeats the poses, showing and
// scales instead of relying on earlier steps.
void BowlingLogic::LayOutRack() {
    for (size_t i = 0; i < skittles.size(); ++i) {
        const Ref<BowlingSkittle>& pin = skittles[i];
        if (_isRackPutAway && i < startPoses.size()) {
            pin->Owner().SetLocalPosition(startPoses[i]);
            pin->Owner().SetLocalRotation(startRots[i]);
        }
        pin->Show(true);
        if (const Ref<Pickup> pickup = pin->GetPickup()) {
            // Ends the claim made under the same owner in PutSkittlesAway.
            pickup->Arbiter().Release(this);
            pickup->SetIsGrabbable(true);
            pickup->SetIsAttractable(true);
        }
        Stop(pin->Rigidbody());
        pin->CheckForStanding(standingDot);
    }
    for (size_t i = 0; i < skittlesSpots.size(); ++i) {
        // A growth tween still running would overwrite the full scale set next.
        _skittleTweeners[i].Kill();
        skittlesSpots[i]->SetLocalScale(Vec3(1));
    }
    _isRackPutAway = false;
    // The next ball then counts as the first, which a strike depends on.
    ResetThrowedBallsCount();
    activeSkittles = skittles;
    _isResetingSkittles = false;
}

void BowlingLogic::FinishInterruptedReset() {
    // A reset awaited by ResultCheck keeps that handle running and will lay out the rack itself.
    if (!_isRackPutAway || resultCheckCor.IsRunning()) return;
    LayOutRack();
    // Sets the words directly, without ShowText, so the container does not pop up.
    if (resultTMP) resultTMP->SetText(GoodLuck);
}

void BowlingLogic::TriggerPowerThrowExplosion(Vec3 origin) {
    if (config->PowerExplosionSound()) _audioManager->PlaySound(config->PowerExplosionSound(), origin);
    if (_powerThrowExplosionFx) {
        _powerThrowExplosionFx->Owner().SetPosition(origin);
        _powerThrowExplosionFx->Play();
    }
    // The list dates from the last count, so pins knocked over earlier in this throw are pushed
    // too, while those counted as fallen before are not.
    for (const Ref<BowlingSkittle>& pin : activeSkittles) {
        if (const Ref<RigidBody> body = pin->Rigidbody())
            body->AddExplosionForce(_powerThrowExplosionForce, origin, _powerThrowExplosionRadius,
                                    _powerThrowExplosionUpwardsModifier, ForceMode::Impulse);
    }
}

}  // namespace fernwick

/*
 * Runs a bomb from press to blast and clears its display when its state changes. OnPressed takes
 * the first press and starts Countdown, a routine that shares its time between beeps and the
 * number shown, then calls Explode. Explode drops the bomb from the hand before it hands the blast
 * settings to Blow. The flag _isExplode turns further presses away until ChangeExplodeState writes
 * it again.
 */
#include "game/weapons/explosives/C4Bomb.h"

#include "engine/scene/Time.h"
#include "engine/ui/Text.h"
#include "game/core/sound/IAudioService.h"
#include "game/grab/activators/ArticulateActivator.h"
#include "game/grab/grips/GripBase.h"
#include "game/grab/hand/HandsGrabber.h"

namespace fernwick {

namespace {
constexpr int MostBeeps = 8;  ///< Beeps in one second of the countdown, at the most.
}

void C4Bomb::Describe(Schema<C4Bomb>& schema) {
    schema.Extends<Explosive>()
        .Field("button", &C4Bomb::_button)
        .Field("counterText", &C4Bomb::_counterText)
        .Field("delayToExplode", &C4Bomb::_delayToExplode)
        .Field("explodeForce", &C4Bomb::_explodeForce)
        .Field("explodeActorsForce", &C4Bomb::_explodeActorsForce)
        .Field("explodeRange", &C4Bomb::_explodeRange)
        .Field("fearReactRange", &C4Bomb::_fearReactRange)
        .Field("actorsMask", &C4Bomb::actorsMask)
        .Field("dynamicMask", &C4Bomb::dynamicMask)
        .Field("clickSound", &C4Bomb::_clickSound)
        .Field("explodeSound", &C4Bomb::_explodeSound)
        .Field("countdownSound", &C4Bomb::_countdownSound)
        .Field("gripBase", &C4Bomb::_gripBase);
}

void C4Bomb::Start() {
    Explosive::Start();
    if (_counterText) _counterText->SetText("");
}

void C4Bomb::OnPressed() {
    if (_isExplode) return;
    // Set before the routine starts, so a second press during the countdown finds it set and
    // returns.
    _isExplode = true;
    Audio().PlaySound(_clickSound, Owner());
    StartRoutine(Countdown());
}

void C4Bomb::Launch() { StartRoutine(Countdown()); }

void C4Bomb::ShowCount(int seconds) const {
    if (_counterText) _counterText->SetText(std::to_string(seconds));
}

Routine C4Bomb::Countdown() {
    int timer = _delayToExplode;
    ShowCount(timer);
    // Each beep keeps to the clock from the press, so that waits cut to whole frames do not add up.
    float next = Time::Now();
    // Two beeps in the first second, then twice as many each second, eight at the most.
    for (int elapsed = 0; timer >= 1; ++elapsed, --timer) {
        // Gives 2, 4, 8, 8 beeps for a delay of 4. The test on elapsed also keeps the shift small
        // however long the delay is.
        const int beeps = elapsed >= 2 ? MostBeeps : std::min(MostBeeps, 2 << elapsed);
        for (int beep = 0; beep < beeps; ++beep) {
            Audio().PlaySound(_countdownSound, Owner());
            next += 1.0f / static_cast<float>(beeps);
            // Waits only for what is left: with four beeps a second, waking 0.02 late makes the
            // next wait 0.23 instead of 0.25.
            co_await Seconds(next - Time::Now());
        }
        ShowCount(timer - 1);
    }
    // A delay of zero or less skips the loop and comes straight here.
    next += 0.1f;
    co_await Seconds(next - Time::Now());
    Explode();
}

void C4Bomb::LetGo() const {
    if (!_gripBase) return;
    if (Hands() && _gripBase->IsGrabbedLeft())
        Hands()->Drop(HandType::Left);
    else if (Hands() && _gripBase->IsGrabbedRight())
        Hands()->Drop(HandType::Right);
}

void C4Bomb::Explode() {
    LetGo();
    // An impulse does not fade with distance, and maxBodySpeed keeps its infinite default, so each
    // body gets the whole _explodeForce.
    Blow(_explodeSound, _fearReactRange,
         {.radius = _explodeRange,
          .actorsForce = _explodeActorsForce,
          .bodiesForce = _explodeForce,
          .actorsMask = actorsMask,
          .bodiesMask = dynamicMask,
          .push = ExplosionBlast::Push::Impulse},
         [](const Collider& collider) { Log::Info("C4 affect: {}", collider.Owner().Name()); });
}

void C4Bomb::ChangeExplodeState(bool state) {
    _isExplode = state;
    if (_counterText) _counterText->SetText("");
    Explosive::ChangeExplodeState(state);
}

}  // namespace fernwick

#pragma once

#include "game/actors/framework/ActorModule.h"

namespace fernwick {

/// Turns the game's own events in an actor's clips into events that states can wait for: the frame of a puff of
/// smoke, of money thrown, of a cue, a dart or a ball let go, of being sick. It must sit beside the animator, whose
/// clips call its methods by name.
class AnimatorEventListener final : public ActorModule {
public:
    static void Describe(Schema<AnimatorEventListener>& schema);

    /// 1 starts being sick; anything else stops it.
    Event<int> OnUpdatePuke;
    /// 1 while the cigarette or the hookah is puffing.
    Event<int> OnSmoke;
    Event<> OnSmokePuff;
    Event<> OnThrowMoneyStart;
    Event<> OnThrowMoneyEnd;
    Event<> OnHitBilliardBall;
    Event<> OnThrowDartsDrotic;
    Event<> OnThrowBowlingBall;

    void InitializeModule() override {}

    void UpdatePuke(int pukeState) { OnUpdatePuke(pukeState); }
    void Smoke(int smokeValue) { OnSmoke(smokeValue); }
    void SmokePuff() { OnSmokePuff(); }
    void ThrowMoneyStart() { OnThrowMoneyStart(); }
    void ThrowMoneyEnd() { OnThrowMoneyEnd(); }
    void BilliardBallHit() { OnHitBilliardBall(); }
    void ThrowDartsDrotic() { OnThrowDartsDrotic(); }
    void ThrowBowlingBall() { OnThrowBowlingBall(); }
};

}  // namespace fernwick

/*
 * Follows one guest through her smoke: a pooled mouthpiece must be at her hand, then the puff
 * events of her animator are counted and matched with particles playing at her mouth. The event
 * handler only counts; the wait's condition notices a raised count and looks at the particles.
 */
#include "engine/particles/ParticleSystem.h"
#include "game/actors/animation/AnimatorEventListener.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/grab/pool/PickupPooling.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// The guest who sits down in the west lounge's booth, by its hookah, with the crowd in.
class HookahSmoker : public PlayTest {
protected:
    HookahSmoker() : PlayTest(InputMode::Touch, Crowd::In) {}
};

TEST_F(HookahSmoker, TheBoothsGuestHoldsAMouthpieceAndBreathesACloudAtEachPuffOfHerDraw) {
    Actor& morticia = Guest("Morticia");
    ASSERT_TRUE(player.WaitUntil([&] { return Machine(morticia).IsState(ActorStates::IdleHookahSitSofa); }, 20))
        << "sat down to smoke";
    const SceneObject& hand = *morticia.Owner().Find("Body/**/RightHold");
    const auto held = [&] {
        // The pool is asked for its busy tubes of this type, so nearness to her hand is what ties
        // one to her.
        for (const Ref<PickupPoolingItem>& item :
             FindComponent<PickupPooling>()->GetBusyItems(PickupTypes::Named("HookahTube"))) {
            if (Distance(item->Owner().Position(), hand.Position()) < 0.1f) return true;
        }
        return false;
    };
    player.Wait(1);
    EXPECT_TRUE(held()) << "a mouthpiece in her hand";

    const SceneObject& mouth = *morticia.GetModule<BodyReferencesModule>()->MouthPoint();
    int puffs = 0;
    int cloudsAtMouth = 0;
    AnimatorEventListener& events = *morticia.GetModule<AnimatorEventListener>();
    events.OnSmokePuff.Add(&morticia, [&] { ++puffs; });
    player.PlaceAt({-8.6f, 0, -5.5f}, 180);
    player.LookAt(mouth);
    int counted = 0;
    ASSERT_TRUE(player.WaitUntil(
        [&] {
            // Looks once per rise in the count: when puffs goes from 0 to 1 the clouds are
            // tallied, and later checks skip until it reaches 2.
            if (puffs > counted) {
                counted = puffs;
                for (const ParticleSystem* cloud : mouth.GetComponentsInChildren<ParticleSystem>())
                    if (cloud->IsPlaying()) ++cloudsAtMouth;
                if (counted == 1) Player::TakePicture("food_hookah_smoker");
            }
            // Her leaving the state ends the wait as well, so the count of puffs is checked again
            // afterwards.
            return puffs >= 2 || !Machine(morticia).IsState(ActorStates::IdleHookahSitSofa);
        },
        30))
        << "two puffs while she smokes";
    EXPECT_GE(puffs, 2);
    // Each playing system under her mouth adds one, so the tally may exceed the puffs.
    EXPECT_GE(cloudsAtMouth, puffs) << "a cloud at her mouth for each";
}

}  // namespace
}  // namespace fernwick::test

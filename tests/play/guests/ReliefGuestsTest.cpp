/*
 * Follows a guest who relieves himself in the hall, from the choice of a spot, through the growing
 * stain and the filling marker, to the player mopping it up and being paid. Each fixture sets the
 * scene through MessGuestTest and keeps the mess state, which the tests ask for the current stain.
 * The steps wait on conditions in the order the guest goes through them, and the stain fetched at
 * the start of a round is the one measured and mopped at its end.
 */
#include "engine/particles/ParticleSystem.h"
#include "game/club/audio/WaterflowAudio.h"
#include "game/guests/messes/ActorStartShitState.h"
#include "game/guests/messes/ActorStartUrinaState.h"
#include "game/painting/water/DynamicWaterFlow.h"
#include "game/painting/water/WaterFlow.h"
#include "game/progress/income/IncomeLogic.h"
#include "play/support/MessGuestTest.h"

namespace fernwick::test {
namespace {

/// A punk in the hall, near a puddle spot, who stands a moment and then relieves himself, over and over.
class PeeingGuests : public MessGuestTest {
protected:
    PeeingGuests() : MessGuestTest({-1.5f, 0, -4.5f}, {-3, 0, -3}, "StartUrina", "pee") {
        // The base constructor has already run here, so messState can be asked for its component.
        pee = messState->GetComponent<ActorStartUrinaState>();
        BareTheHall(DirtType::Urina);
    }

    // Counts payments rather than money, so one cleaned puddle raises it by exactly one.
    static int Paid() { return Get<IncomeLogic>().GetCount(IncomeType::DirtCleanUrina); }

    Ref<ActorStartUrinaState> pee;
};

TEST_F(PeeingGuests, AGuestPeesAnAudibleStreamIntoAPuddleThatGrowsUnderAFillingMarkerAndIsPaidForEachTime) {
    for (int time = 1; time <= 2; ++time) {
        ASSERT_TRUE(player.WaitUntil([&] { return pee->TargetDirt() && IsIn(ActorStates::StartUrina); }, 5)) << time;
        const Ref<Dirt> stain = pee->TargetDirt();
        // Read before the stain is initialized, while it still has its full scale. Once
        // initialized it starts small and grows back: with a full x of 1, it must be under 0.3 at
        // first and within 0.001 of 1 at the end.
        const Vec3 fullSize = stain->Owner().LocalScale();
        ASSERT_TRUE(player.WaitUntil([&] { return stain->IsInitialized(); }, 20)) << time;
        EXPECT_LT(stain->Owner().LocalScale().x, 0.3f * fullSize.x);
        // Held here because the stream is checked again after the guest has left the state, when
        // the state may no longer refer to it.
        const Ref<DynamicWaterFlow> stream = pee->Stream();
        ASSERT_TRUE(stream) << time;
        EXPECT_TRUE(stream->Owner().IsActive());

        // Watching from the side, a few steps off.
        const Vec3 spot = stain->Owner().Position();
        const Vec3 along = Normalized(Flat(spot - guest->MoveableTransform().Position()));
        // The vector along runs from the guest to the puddle, so this stands 0.4 back towards him
        // and 2.4 to the side. With the spot at the origin and along (0, 0, 1), the player is at
        // (2.4, 0, -0.4).
        player.PlaceAt(spot - along * 0.4f + Cross(Vector::Up, along) * 2.4f);
        player.LookAt(spot - along * 0.4f + Vec3(0, 0.5f, 0));
        player.Wait(2.5f);
        // Half full after 2.5 s means about 5 s for the whole, so the remainder fits in the 4 s
        // allowed below.
        EXPECT_NEAR(Fill(), 0.5f, 0.1f);
        EXPECT_TRUE(MarkerShows());
        EXPECT_GT(stream->Flow()->valve, 0.9f);
        EXPECT_TRUE(stream->Owner().GetComponentInChildren<WaterflowAudio>()->IsPlaying()) << "the stream is heard";
        // It lands in the puddle it is making, not on the guest's shoes or across the room.
        const Ref<SceneObject> splash = stream->Flow()->hitFxObject;
        ASSERT_TRUE(splash);
        EXPECT_TRUE(splash->IsActive());
        EXPECT_LT(Length(Flat(splash->Position() - stain->Owner().Position())), 0.6f);
        Player::TakePicture(fmt::format("peeing_{}", time));

        ASSERT_TRUE(player.WaitUntil([&] { return !IsIn(ActorStates::StartUrina); }, 4)) << time;
        EXPECT_NEAR(stain->Owner().LocalScale().x, fullSize.x, 0.001f);
        EXPECT_TRUE(player.WaitUntil([&] { return !stream->Owner().IsActive(); }, 1.5f)) << "back in the pool";

        // Taken afresh each round just before mopping, so the second round does not count the
        // first payment.
        const int paid = Paid();
        player.PlaceAt(stain->Owner().Position() + Vec3(0, 0, -1.05f));
        player.Mop(*stain);
        EXPECT_TRUE(player.WaitUntil([&] { return Paid() == paid + 1; }, 2)) << time;
        EXPECT_FALSE(MarkerShows());
        player.PlaceAt({-1.5f, 0, -4.5f});
    }
}

TEST_F(PeeingGuests, CutShortTheStreamFadesAndHidesASecondLaterAndThePuddleStaysAsItWas) {
    ASSERT_TRUE(player.WaitUntil([&] { return pee->TargetDirt() && pee->TargetDirt()->IsInitialized(); }, 20));
    const Ref<Dirt> stain = pee->TargetDirt();
    const Ref<DynamicWaterFlow> stream = pee->Stream();
    ASSERT_TRUE(stream);
    player.Wait(1);
    // Forces the guest out in the middle of his stream, when the puddle is only partly grown.
    guest->GetModule<StateMachineModule>()->ChangeState(ActorStates::IdleStanding);
    // Read after the change of state, so the exact comparison at the end shows that nothing grows
    // while the stream fades.
    const float cutShort = stain->Owner().LocalScale().x;
    EXPECT_EQ(stream->TargetFlow(), 0);
    EXPECT_FALSE(pee->Stream()) << "forgotten, so that a later run never closes a stream handed to someone else";
    player.Wait(0.5f);
    EXPECT_TRUE(stream->Owner().IsActive()) << "still fading";
    // Together with the half second above, the stream has at most about 1.3 s to hide.
    EXPECT_TRUE(player.WaitUntil([&] { return !stream->Owner().IsActive(); }, 0.8f));
    EXPECT_EQ(stain->Owner().LocalScale().x, cutShort);
}

/// A punk by the hall's far corner, who stands a moment and then squats over a spot, over and over.
class PoopingGuests : public MessGuestTest {
protected:
    PoopingGuests() : MessGuestTest({4, 0, 6}, {5.5f, 0, 2}, "StartShit", "poop") {
        poop = messState->GetComponent<ActorStartShitState>();
        BareTheHall(DirtType::Shit);
    }

    static int Paid() { return Get<IncomeLogic>().GetCount(IncomeType::DirtCleanPoop); }

    Ref<ActorStartShitState> poop;
};

// Goes the same way as the puddle test, but with no stream to check: the guest must be over the
// spot itself.
TEST_F(PoopingGuests, AGuestSquatsOverASpotThatGrowsUnderAFillingMarkerAndIsPaidForEachTime) {
    for (int time = 1; time <= 2; ++time) {
        ASSERT_TRUE(player.WaitUntil([&] { return poop->TargetDirt() && IsIn(ActorStates::StartShit); }, 5)) << time;
        const Ref<Dirt> stain = poop->TargetDirt();
        const Vec3 fullSize = stain->Owner().LocalScale();
        ASSERT_TRUE(player.WaitUntil([&] { return stain->IsInitialized(); }, 20)) << time;
        EXPECT_LT(stain->Owner().LocalScale().x, 0.3f * fullSize.x);
        // It squats right over the spot.
        EXPECT_LT(Length(Flat(guest->MoveableTransform().Position() - stain->Owner().Position())), 0.4f);

        // Watching from a few steps off, whichever spot it took.
        const Vec3 spot = stain->Owner().Position();
        // An offset of 1.6 on both axes keeps the player about 2.3 from the spot, whichever way
        // the guest faces.
        player.PlaceAt(spot + Vec3(1.6f, 0, 1.6f));
        player.LookAt(spot + Vec3(0, 0.4f, 0));
        player.Wait(2.5f);
        EXPECT_NEAR(Fill(), 0.5f, 0.1f);
        EXPECT_TRUE(MarkerShows());
        Player::TakePicture(fmt::format("pooping_{}", time));

        ASSERT_TRUE(player.WaitUntil([&] { return !IsIn(ActorStates::StartShit); }, 6)) << time;
        EXPECT_NEAR(stain->Owner().LocalScale().x, fullSize.x, 0.001f);

        // The count must be read before the mopping, or the payment could already be in it and the
        // wait for one more would run out.
        const int paid = Paid();
        player.PlaceAt(stain->Owner().Position() + Vec3(0, 0, -1.05f));
        player.Mop(*stain);
        EXPECT_TRUE(player.WaitUntil([&] { return Paid() == paid + 1; }, 2)) << time;
        EXPECT_FALSE(MarkerShows());
        player.PlaceAt({4, 0, 6});
    }
}

}  // namespace
}  // namespace fernwick::test

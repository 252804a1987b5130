/*
 * Smokes cigarettes, a hookah and a vape with the Use button, then carries fire between hand, bins
 * and a carton. In `Smoking` an item goes from its place to the hand, up to the lips while Use is
 * held, and away from them on release or when it has burnt out; events and particle systems reveal
 * the puffs and breaths. `SmokingAtTheBins` lights bins with a thrown cigarette or a held lighter,
 * puts them out with the extinguisher, and burns a carton in one. Its tests confirm a bin's state
 * before changing it, since a bin already in the expected state would prove nothing.
 */
#include "engine/particles/ParticleSystem.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/scene/Time.h"
#include "game/grab/pickups/Pickup.h"
#include "game/messes/fires/TrashFire.h"
#include "game/messes/fires/TrashFireLogic.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/progress/income/IncomeLogic.h"
#include "game/props/fire/DissolvePickupFireAffectable.h"
#include "game/props/hookah/Hookah.h"
#include "game/props/hookah/HookahTube.h"
#include "game/props/smoking/CigaPack.h"
#include "game/props/smoking/Cigarette.h"
#include "game/props/smoking/CigaretteSocket.h"
#include "play/support/PlayTest.h"
#include "play/support/Playing.h"

namespace fernwick::test {
namespace {

/// Cigarettes from the smoking room's pack, smoked as a player does.
class Smoking : public testing::WithParamInterface<InputMode>, public PlayTest {
protected:
    Smoking() : PlayTest(GetParam(), Crowd::Away) {}

    // Empty when the hand is, so callers test it before they reach for its owner.
    static Ref<Component> Held() { return Get<IHeldItemProvider>().HeldItem().As<Component>(); }
    // The socket sits on the player's camera. Its active cigarette is empty until a held Use has
    // brought one up, and again once that one is burnt out.
    static CigaretteSocket& Lips() { return *Player::Find("Player/**/Camera").GetComponent<CigaretteSocket>(); }

    /// Looks at the pack where it lies, takes it, and presses and lets go of use.
    Cigarette& TakeCigaretteFrom(SceneObject& pack) {
        player.LookAt(pack.Position() + Vec3(0, 0.03f, 0));
        player.Wait(0.2f);
        player.Press(Verb::Grab);
        player.Wait(0.6f);
        // Not an assertion, because those need a void function and this one returns a reference.
        EXPECT_TRUE(Held() && &Held()->Owner() == &pack) << "took the pack";
        player.Press(Verb::Use);
        player.Wait(0.8f);
        const Ref<Component> held = Held();
        // Without a cigarette there is nothing to return a reference to. GoogleTest reports the
        // exception as a failure of the test.
        if (!held || !held->GetComponent<Cigarette>()) throw std::runtime_error("no cigarette came out of the pack");
        return *held->GetComponent<Cigarette>();
    }
};
PLAY_BOTH_WAYS(Smoking);

TEST_P(Smoking, APackGivesACigaretteThatPuffsAtTheLipsUntilItBurnsOutAndOneLetGoEarlyStaysInTheHand) {
    SceneObject& pack = Player::Find("Props/Smoking/Pack1");
    player.PlaceAt(Flat(pack.Position()) + Vec3(0, 0, -0.8f), 0);
    Cigarette& cigarette = TakeCigaretteFrom(pack);
    EXPECT_FALSE(cigarette.InProgress()) << "unlit";
    EXPECT_FALSE(pack.GetComponent<CigaPack>()->IsOpen()) << "the pack closed";
    EXPECT_FALSE(pack.GetComponent<Pickup>()->CheckIsGrabbed()) << "and let go";

    std::vector<float> puffs;
    int clouds = 0;
    const ParticleSystem& breath = *Player::Find("Player/**/Camera/Breath").GetComponent<ParticleSystem>();
    // Gathers the length of each finished puff, so the size of the list is also the number of
    // puffs so far.
    cigarette.OnAfterPuff.Add(&cigarette, [&](Cigarette&, float puffTime) { puffs.push_back(puffTime); });
    player.Hold(Verb::Use);
    const float pressed = Time::Now();
    ASSERT_TRUE(player.WaitUntil([&] { return Lips().ActiveCigarette() == &cigarette; }, 2)) << "at the lips";
    const float atLips = Time::Now();
    EXPECT_NEAR(atLips - pressed, 0.5f, 0.05f) << "after the hand's clip";
    bool wasPuffing = false;
    float burntOut = 0;
    // Advances in steps of 0.05 s, so the burning time is read up to a step late, which the
    // tolerance below allows for. The limit of 9 s ends the loop for a cigarette that does not
    // burn out.
    while (!cigarette.IsSmoked() && Time::Now() - atLips < 9) {
        player.Wait(0.05f);
        // Holds just at the start of the second puff, when one is finished and puffing has begun
        // since the last step, so one picture is taken.
        if (cigarette.IsPuffing() && !wasPuffing && puffs.size() == 1) player.TakePicture("food_cigarette_puff");
        // Counts at most one cloud for each finished puff. After the first puff a playing breath
        // raises the count to 1, and further steps leave it there until the second puff ends.
        if (breath.IsPlaying() && clouds < static_cast<int>(puffs.size())) ++clouds;
        wasPuffing = cigarette.IsPuffing();
    }
    burntOut = Time::Now() - atLips;
    EXPECT_NEAR(burntOut, 6.25f, 0.12f) << "less the half of the start clip that it burnt unpuffed";
    ASSERT_EQ(puffs.size(), 3u);
    for (float puff : puffs) EXPECT_NEAR(puff, 1, 0.06f);
    EXPECT_EQ(clouds, 3) << "a cloud after each whole puff";
    player.Wait(0.1f);
    EXPECT_FALSE(Lips().ActiveCigarette()) << "burnt out, it leaves the lips";
    player.Release(Verb::Use);
    // A new press, since the first was held until the cigarette had burnt out.
    player.Press(Verb::Use);
    player.Wait(1);
    EXPECT_FALSE(Lips().ActiveCigarette()) << "a smoked one ignores presses";

    // Drop the butt, take up the pack from the floor, and let go of the next cigarette before it reaches the lips.
    player.LookAt(player.Position() + Vec3(0, 3, 0));
    player.Press(Verb::Grab);
    player.Wait(1);
    Cigarette& second = TakeCigaretteFrom(pack);  // the pool may hand the butt back, as new
    // If this is the butt from before, reused, its smoked state must have been cleared.
    EXPECT_FALSE(second.IsSmoked());
    player.Hold(Verb::Use);
    // Half of the 0.5 s that the hand takes to reach the lips.
    player.Wait(0.25f);
    player.Release(Verb::Use);
    // Long enough for the rest of the clip to have played, had the release not stopped it.
    player.Wait(1.5f);
    EXPECT_FALSE(Lips().ActiveCigarette()) << "let go early, it never reaches the lips";
    ASSERT_TRUE(Held());
    EXPECT_EQ(&Held()->Owner(), &second.Owner()) << "and stays in the hand";
}

TEST_P(Smoking, TheLoungeHookahBubblesAtEachPuffBlowsItsCloudAtTheThirdAndEachReleaseIsBreathedOut) {
    SceneObject& mouthpiece = Player::Find("Props/Hall/Hookah1/Mouthpiece");
    const HookahTube& tube = *mouthpiece.GetComponent<HookahTube>();
    const Hookah& bottle = *Player::Find("Props/Hall/Hookah1/Bottle").GetComponent<Hookah>();
    const auto playing = [](std::string_view path) {
        return Player::Find(path).GetComponent<ParticleSystem>()->IsPlaying();
    };
    const Renderer& suction = *Player::Find("Props/Hall/Hookah1/Mouthpiece/Wind").GetComponent<Renderer>();
    // Read before the mouthpiece is taken, so that the suction seen later is due to the drawing.
    EXPECT_FALSE(suction.IsEnabled()) << "no suction drawn while nobody draws on it";
    player.PlaceAt(Flat(mouthpiece.Position()) + Vec3(0.1f, 0, 0.8f), 180);
    player.LookAt(mouthpiece);
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    player.Wait(0.6f);
    ASSERT_TRUE(Held() && &Held()->Owner() == &mouthpiece) << "took the mouthpiece";

    // How long each puff lasts, in seconds. The first is below the 0.5 s that the check further
    // down takes as the limit for a double cloud, and the other two are above it.
    const float puffs[] = {0.4f, 0.8f, 0.8f};
    for (int index = 0; const float seconds : puffs) {
        player.Hold(Verb::Use);
        // The puff's length is counted from here, so the time the hand needs to reach the lips is
        // not part of it.
        ASSERT_TRUE(player.WaitUntil([&] { return tube.IsPuffing(); }, 1)) << index << ": drawn at the lips";
        EXPECT_TRUE(bottle.IsPuffing()) << index << ": bubbling";
        EXPECT_TRUE(suction.IsEnabled()) << index << ": the suction shows";
        EXPECT_TRUE(playing("Props/Hall/Hookah1/Bottle/Inner"));
        player.Wait(seconds);
        if (index == 1) player.TakePicture("food_hookah_puff");
        // Holds in the third round too: the bottle's outer cloud waits for the release.
        EXPECT_FALSE(playing("Props/Hall/Hookah1/Bottle/Outer")) << index << ": no cloud while it is drawn on";
        player.Release(Verb::Use);
        player.Wait(0.1f);
        EXPECT_FALSE(bottle.IsPuffing());
        // Expected to be false after the first two releases and true after the third, where
        // `index` is 2.
        EXPECT_EQ(playing("Props/Hall/Hookah1/Bottle/Outer"), index == 2) << index << ": the cloud after the third";
        // Either kind of breath ends this wait, and the next check tells which it was: single
        // after 0.4 s, double after 0.8 s.
        ASSERT_TRUE(player.WaitUntil(
            [&] { return playing("Player/**/Camera/Breath") || playing("Player/**/Camera/BreathDouble"); }, 1))
            << index << ": breathed out as it leaves the lips";
        EXPECT_EQ(playing("Player/**/Camera/BreathDouble"), seconds >= 0.5f)
            << index << ": a double cloud after a long puff";
        // Gives the suction time to fade before the next draw. Its renderer must then be switched
        // off, not merely invisible.
        player.Wait(2.5f);
        EXPECT_FALSE(suction.IsEnabled()) << index << ": faded out, the suction is not drawn";
        ++index;
    }
}

TEST_P(Smoking, TheVapeIsDrawnOnAndBreathedOutLikewise) {
    SceneObject& vape = Player::Find("Props/Smoking/Vape1");
    // The vape has the same component as the hookah's mouthpiece, so it is held, drawn on and
    // released in the same way, but without a bottle to bubble.
    const HookahTube& tube = *vape.GetComponent<HookahTube>();
    player.PlaceAt(Flat(vape.Position()) + Vec3(0.75f, 0, 0), 270);
    player.LookAt(vape);
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    player.Wait(0.6f);
    ASSERT_TRUE(Held() && &Held()->Owner() == &vape) << "took the vape";
    player.Hold(Verb::Use);
    ASSERT_TRUE(player.WaitUntil([&] { return tube.IsPuffing(); }, 1));
    // Below the 0.5 s limit, hence the single cloud expected at the end.
    player.Wait(0.3f);
    player.Release(Verb::Use);
    ASSERT_TRUE(player.WaitUntil(
        [] { return Player::Find("Player/**/Camera/Breath").GetComponent<ParticleSystem>()->IsPlaying(); }, 1));
    EXPECT_FALSE(Player::Find("Player/**/Camera/BreathDouble").GetComponent<ParticleSystem>()->IsPlaying())
        << "a short puff, a single cloud";
}

/// The restroom's bin by the door, which burns as the club opens, the smoking room's, which do not, and a cigarette
/// from the smoking room.
class SmokingAtTheBins : public PlayTest {
protected:
    // A place on the floor before the restroom's bin. Tests also use it as a direction, standing a
    // chosen distance from the bin on the line towards this point.
    static constexpr Vec3 DoorBinFront{-6.1f, 0, -8.9f};

    /// A cigarette from the smoking room's pack, lit at the lips and taken down again.
    Cigarette& LightACigarette() {
        // Walks to the pack, grabs it and presses Use to draw a cigarette, so the hand must be
        // empty at the start.
        SceneObject& pack = Player::Find("Props/Smoking/Pack1");
        player.PlaceAt(Flat(pack.Position()) + Vec3(0, 0, -0.8f), 0);
        player.LookAt(pack.Position() + Vec3(0, 0.03f, 0));
        player.Wait(0.2f);
        player.Press(Verb::Grab);
        player.Wait(0.6f);
        player.Press(Verb::Use);
        player.Wait(0.8f);
        const Ref<Component> held = Get<IHeldItemProvider>().HeldItem().As<Component>();
        EXPECT_TRUE(held && held->GetComponent<Cigarette>());
        if (!held || !held->GetComponent<Cigarette>()) throw std::runtime_error("no cigarette in the hand");
        Cigarette& cigarette = *held->GetComponent<Cigarette>();
        player.Hold(Verb::Use);
        // Use is held just until the flame is there. The release then takes the cigarette from the
        // lips, and it has to stay lit in the hand for the throw or the comparison that follows.
        EXPECT_TRUE(player.WaitUntil([&] { return cigarette.IsFireActive(); }, 2)) << "lit";
        player.Release(Verb::Use);
        player.Wait(0.6f);
        EXPECT_TRUE(cigarette.IsFireActive());
        return cigarette;
    }
};

TEST_F(SmokingAtTheBins, ALitCigaretteThrownIntoABinThatWasPutOutSetsItBurningAgain) {
    // Use on a graffito would swap the extinguisher for the roller.
    Player::Find("Graffiti/Restroom").SetActive(false);
    TrashFire& fire = *Player::Find("Props/Restroom/Bin1/Fire").GetComponent<TrashFire>();
    player.Wait(0.3f);
    // The bin has to be burning first, or putting it out would show nothing.
    ASSERT_FALSE(fire.IsCleared());
    player.TakeFromShop("Extinguisher");
    PutOut(player, fire, DoorBinFront);
    ASSERT_TRUE(fire.IsCleared()) << "put out";
    // Looking up at nothing, Grab drops the extinguisher and frees the hand for the pack.
    player.LookAt(player.EyePosition() + Vec3(0, 3, 0.1f));
    player.Press(Verb::Grab);
    // Foam still lying in the bin would smother a new flame at once: it is gone 7 s after it was shot.
    player.Wait(7.5f);

    const Cigarette& cigarette = LightACigarette();
    ASSERT_TRUE(cigarette.IsFireActive());
    // Shows that the bin did not flare up by itself during the long wait, so the throw is what
    // relights it.
    EXPECT_TRUE(fire.IsCleared()) << "still out, with the flame away from it";

    // Tossed down into the bin from beside it.
    const Vec3 bin = Flat(fire.Owner().Position());
    // Stands 0.7 m from the bin's middle, on the side of `DoorBinFront`.
    player.PlaceAt(bin + Normalized(DoorBinFront - bin) * 0.7f);
    player.LookAt(bin + Vec3(0, 0.1f, 0));
    player.Wait(0.2f);
    player.Press(Verb::Throw);
    EXPECT_TRUE(player.WaitUntil([&] { return !fire.IsCleared(); }, 2)) << "burning again";
    // A flame that was smothered again at once would have passed the check above, so the bin is
    // read once more after 2.5 s.
    player.Wait(2.5f);
    EXPECT_FALSE(fire.IsCleared());
    EXPECT_GT(fire.Progress(), 0.1f) << "growing back";
    // Progress has to reach 1 within these 4 s, which come on top of the 2.5 s already waited.
    EXPECT_TRUE(player.WaitUntil([&] { return fire.Progress() >= 1; }, 4)) << "whole again";
    EXPECT_TRUE(fire.Owner().Find("Flames")->GetComponent<ParticleSystem>()->IsEmitting()) << "its flames again";
    player.PlaceAt(DoorBinFront + Vec3(0.6f, 0, -0.4f));
    player.LookAt(fire.Owner().Position() + Vec3(0, 0.4f, 0));
    player.Wait(0.3f);
    player.TakePicture("food_bin_relit");
}

// The flame is held where the hand holds things, a little above the rim and to one side of it, however far the
// player bends over the bin.
TEST_F(SmokingAtTheBins, TheLightersFlameHeldOverTheSmokingRoomsBinFromBesideItSetsItBurning) {
    TrashFire& fire = *Player::Find("Props/Smoking/Bin1/Fire").GetComponent<TrashFire>();
    SceneObject& lighter = Player::Find("Props/Smoking/Lighter1");
    player.PlaceAt({-12.9f, 0, -6.98f}, 270);
    player.LookAt(lighter.Position() + Vec3(0, 0.04f, 0));
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([&] { return lighter.GetComponent<Pickup>()->IsInHand(); }, 1.5f)) << "taken";
    // Must hold before the lighter is opened, because the search below stops as soon as the bin
    // burns.
    ASSERT_TRUE(fire.IsCleared()) << "out as the club opens";

    // Walked up to it from the west until the bin stops him.
    const Vec3 bin = Flat(fire.Owner().Position());
    player.PlaceAt(bin + Vec3(-1.3f, 0, 0), 90);
    // Walks forward, which is east at this heading, for longer than it takes to reach the bin, so
    // that the bin itself decides where he stops.
    player.Steer({0, 1});
    player.Wait(1.2f);
    player.Steer({0, 0});
    player.Wait(0.2f);
    // Held through the whole search, so that the flame is there at each angle tried.
    player.Hold(Verb::Use);
    // The flame is low and to the right in the view: he looks down the bin and then to its left, a little at a time.
    const Vec3 left = Normalized(Cross(Flat(bin - player.Position()), Vector::Up));
    // Tries a grid of view points. Each column starts 0.6 m above the bin's foot and goes down by
    // 0.1 m, with 0.1 s at each point, and the next one lies 5 cm further left. Both loops end
    // once the bin has caught.
    for (float across = 0; across < 0.5f && fire.IsCleared(); across += 0.05f) {
        for (float above = 0.6f; above > -0.2f && fire.IsCleared(); above -= 0.1f) {
            player.LookAt(bin + Vec3(0, above, 0) + left * across);
            player.Wait(0.1f);
        }
    }
    EXPECT_FALSE(fire.IsCleared()) << "alight, the flame held " << FlatDistance(lighter.Position(), bin)
                                   << " m off its middle at " << lighter.Position().y << " m";
    player.Release(Verb::Use);
    player.Wait(1.5f);
    // With Use released the lighter no longer feeds it, so the fire has to go on by itself.
    EXPECT_FALSE(fire.IsCleared()) << "burning on with the lighter shut";
    player.LookAt(fire.Owner().Position() + Vec3(0, 0.4f, 0));
    player.Wait(0.2f);
    Player::TakePicture("smoking_bin_lit_by_the_lighter");
}

TEST_F(SmokingAtTheBins, ACartonThrownThroughTheFlamesIsGoneTwoSecondsLaterAndBackWholeOnceItsRoomIsPutRight) {
    SceneObject& carton = Player::Find("Props/Janitor/Carton1");
    const Pose home = carton.WorldPose();
    DissolvePickupFireAffectable& burns = *carton.GetComponent<DissolvePickupFireAffectable>();
    int burnt = 0;
    // Raised when the carton has burnt away, not when it catches, which `IsFired` shows earlier.
    burns.OnFireAffected.Add(&carton, [&] { ++burnt; });
    player.PlaceAt(Flat(home.position) + Vec3(-0.9f, 0, 0.3f));
    player.LookAt(carton.Position() + Vec3(0, 0.15f, 0));
    player.Wait(0.3f);
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([&] { return carton.GetComponent<Pickup>()->IsInHand(); }, 1.5f)) << "taken";

    // Tossed onto the burning bin by the restroom's door from a step away.
    const TrashFire& fire = *Player::Find("Props/Restroom/Bin1/Fire").GetComponent<TrashFire>();
    ASSERT_FALSE(fire.IsCleared());
    const Vec3 bin = Flat(fire.Owner().Position());
    // At 1.1 m, a step further off than the cigarette's throw, and aimed 0.45 m up, so that the
    // carton passes through the flames.
    player.PlaceAt(bin + Normalized(DoorBinFront - bin) * 1.1f);
    player.LookAt(bin + Vec3(0, 0.45f, 0));
    player.Wait(0.3f);
    player.Press(Verb::Throw);
    ASSERT_TRUE(player.WaitUntil([&] { return burns.IsFired(); }, 2)) << "it catches";
    // The two seconds are measured from the catching, not from the throw.
    const float caught = Time::Now();
    EXPECT_FALSE(carton.GetComponent<Pickup>()->IsGrabbable()) << "burning, it is not to be taken";
    // Steps back from the carton, away from the bin, to have it in view for the picture.
    player.PlaceAt(Flat(carton.Position()) + Normalized(DoorBinFront - bin) * 1.6f);
    player.LookAt(carton.Position());
    player.Wait(1);
    Player::TakePicture("carton_burning");
    ASSERT_TRUE(player.WaitUntil([&] { return burnt > 0; }, 2)) << "burnt away";
    // Covers the 1 s already waited and the rest of the burning, so the whole comes to 2 s within
    // 0.15 s.
    EXPECT_NEAR(Time::Now() - caught, 2, 0.15f);
    EXPECT_EQ(burnt, 1);
    // Made inactive rather than destroyed, which is why `carton` can still be used below when it
    // comes back.
    EXPECT_FALSE(carton.IsActive()) << "gone";

    // Out of the janitor's room and looking away from it, the room is put right when its time comes: the carton
    // stands at home, whole.
    player.PlaceAt({-3, 0, 2}, 270);
    ASSERT_TRUE(player.WaitUntil([&] { return carton.IsActive(); }, 105)) << "put back, a hundred seconds later";
    EXPECT_LT(Distance(carton.Position(), home.position), 0.05f);
    // Whatever the burning changed has to be undone along with the place: the fired state, the ban
    // on taking it and the renderer.
    EXPECT_FALSE(burns.IsFired());
    EXPECT_TRUE(carton.GetComponent<Pickup>()->IsGrabbable());
    EXPECT_TRUE(carton.GetComponent<Renderer>()->IsEnabled()) << "seen again";
    player.PlaceAt(Flat(home.position) + Vec3(-1.4f, 0, 0.6f));
    player.LookAt(carton.Position() + Vec3(0, 0.15f, 0));
    player.Wait(0.3f);
    Player::TakePicture("carton_back");
    // Takes it in earnest, since being marked as grabbable does not show that the hand can hold
    // it.
    player.Press(Verb::Grab);
    EXPECT_TRUE(player.WaitUntil([&] { return carton.GetComponent<Pickup>()->IsInHand(); }, 1.5f))
        << "the player's again";
}

TEST_F(SmokingAtTheBins, TheSmokingRoomsBinIsOutUntilAButtIsTossedInThenBurnsThereAndPaysWhenPutOut) {
    TrashFire& fire = *Player::Find("Props/Smoking/Bin1/Fire").GetComponent<TrashFire>();
    player.Wait(0.3f);
    ASSERT_TRUE(fire.IsCleared()) << "out as the club opens";
    // Noted while this bin is out, to be compared once it burns.
    const float restroomSmoke = Get<TrashFireLogic>().ClearProgress();

    const Cigarette& cigarette = LightACigarette();
    ASSERT_TRUE(cigarette.IsFireActive());
    const Vec3 bin = Flat(fire.Owner().Position());
    // Used twice, for the throw here and as the place from which the fire is put out at the end.
    const Vec3 front = bin + Vec3(-0.7f, 0, -0.1f);
    player.PlaceAt(front);
    player.LookAt(bin + Vec3(0, 0.1f, 0));
    player.Wait(0.2f);
    player.Press(Verb::Throw);
    ASSERT_TRUE(player.WaitUntil([&] { return !fire.IsCleared(); }, 2)) << "alight";
    EXPECT_TRUE(player.WaitUntil([&] { return fire.Progress() >= 1; }, 4)) << "grown whole";
    EXPECT_TRUE(fire.Owner().Find("Flames")->GetComponent<ParticleSystem>()->IsEmitting()) << "flames over the rim";
    // Compared exactly, because a fire in this room must not move the value at all.
    EXPECT_EQ(Get<TrashFireLogic>().ClearProgress(), restroomSmoke) << "its smoke stays in the smoking room";
    player.PlaceAt(front + Vec3(-0.6f, 0, 0.5f));
    player.LookAt(fire.Owner().Position() + Vec3(0, 0.3f, 0));
    player.Wait(0.3f);
    player.TakePicture("smoking_room_bin_burning");

    // The player goes out and comes back: the fire burns on meanwhile.
    player.TakeFromShop("Extinguisher");
    EXPECT_FALSE(fire.IsCleared());
    // Read just before the fire is put out, so that the one further payment can be put down to it.
    const int paid = Get<IncomeLogic>().GetCount(IncomeType::FireExtinguishe);
    PutOut(player, fire, front);
    ASSERT_TRUE(fire.IsCleared()) << "put out";
    EXPECT_TRUE(
        player.WaitUntil([&] { return Get<IncomeLogic>().GetCount(IncomeType::FireExtinguishe) == paid + 1; }, 1));
}

}  // namespace
}  // namespace fernwick::test

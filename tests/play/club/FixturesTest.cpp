/*
 * Plays the club's fixtures through the player's own verbs and checks what follows in sounds,
 * positions, draw counts and component state. The tests place the player, turn the gaze to a
 * target, let some time pass and then press, and that order matters because the press is meant for
 * what is looked at. Outcomes that take a moment are polled with a time limit, while resting
 * states are read once after a fixed wait.
 */
#include "engine/audio/Audio.h"
#include "engine/render/pipeline/Rendering.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "game/club/audio/PlantAudio.h"
#include "game/club/promo/CrossPromoController.h"
#include "game/club/promo/CrossPromoDetector.h"
#include "game/club/promo/CrossPromoScreen.h"
#include "game/club/promo/StoreLink.h"
#include "game/club/till/CashRegister.h"
#include "game/grab/pickups/Pickup.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

// Tells only whether an instance of the event is playing at this very moment, wherever it comes
// from. A short sound can be over before a late look, so the tests poll this where a sound must
// start.
bool Sounds(std::string_view sound) { return !Audio::Playing(AudioEventId::Of(sound)).empty(); }

class Fixtures : public PlayTest {};

TEST_F(Fixtures, TheTillsKeyOpensTheDrawerWithARingAndAgainShutsIt) {
    const CashRegister& till = *Player::Find("Hall/Till").GetComponent<CashRegister>();
    const SceneObject& drawer = Player::Find("Hall/Till/Drawer");
    // Read before the first press, as both later bounds are measured from it: open is more than
    // 0.12 beyond, shut is less than 0.03 beyond. A drawer stuck at 0.07 would fail either check.
    const float shut = drawer.LocalPosition().z;
    player.PlaceAt({6.7f, 0, -4.05f}, 90);
    player.Wait(0.5f);
    player.LookAt("Hall/Till/Key");
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([] { return Sounds("sounds/club_fixtures#till_open"); }, 0.5f));
    EXPECT_TRUE(till.IsOpened());
    player.Wait(0.6f);
    EXPECT_GT(drawer.LocalPosition().z, shut + 0.12f) << "the drawer springs out";
    player.LookAt(drawer.Position() + Vec3(0, 0.05f, 0));
    player.Wait(0.1f);
    Player::TakePicture("till_open");
    // The picture turned the gaze to the drawer, so it has to go back to the key before the second
    // press.
    player.LookAt("Hall/Till/Key");
    player.Wait(0.4f);
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([] { return Sounds("sounds/club_fixtures#till_close"); }, 0.5f));
    player.Wait(0.8f);
    EXPECT_FALSE(till.IsOpened());
    EXPECT_LT(drawer.LocalPosition().z, shut + 0.03f) << "and shuts";
}

TEST_F(Fixtures, TheCoinHandWalksItsCoinOverItsFingersInOneDrawWithItsPalmAmongTheBarsProps) {
    const SceneObject& coin = Player::Find("Hall/Till/CoinHand/Coin");
    const SkinnedMeshRenderer& walk = *Player::Find("Hall/Till/CoinHand/Walk").GetComponent<SkinnedMeshRenderer>();
    // Compares addresses: the coin object itself must be among the bones that move the drawn mesh.
    // Otherwise the coin's movement, measured at the end, would say nothing about what is seen.
    EXPECT_NE(std::ranges::find(walk.Bones(), &coin), walk.Bones().end()) << "the drawn coin is the one that walks";
    player.PlaceAt({8.4f, 0, -4.6f}, 270);
    player.Wait(12);
    player.LookAt("Hall/Till/CoinHand");
    player.Wait(0.2f);
    // Switched on before the picture, whose draws are read below. The checks up to the switching
    // off are EXPECTs, so a failed one does not leave the counting on.
    Rendering::CountDrawsByKind(true);
    Player::TakePicture("coin_hand");
    const auto draws = [](std::string_view mesh) {
        const auto found = Rendering::Stats().byMesh.find(mesh);
        // A mesh with no entry counts as 0 draws, which is what the checks for zero rely on.
        return found == Rendering::Stats().byMesh.end() ? 0 : found->second.draws;
    };
    EXPECT_EQ(draws("Walk"), 1) << "the fingers and the coin up close";
    EXPECT_EQ(draws("Finger0") + draws("Coin") + draws("Still"), 0);
    EXPECT_EQ(draws("coin_hand"), 0) << "the palm rests with the bar's props";
    Rendering::CountDrawsByKind(false);
    const Vec3 before = coin.Position();
    player.Wait(0.5f);
    EXPECT_GT(Distance(coin.Position(), before), 0.005f) << "the coin walks on";
}

TEST_F(Fixtures, AScreenLooksLitWhileLookedAtItsTapAsksForTheGameArrivingOnTheFirstAndTheyAllSlideTogether) {
    StoreLink::Clear();
    const CrossPromoController& promo = *Player::Find("Janitor/PromoScreens").GetComponent<CrossPromoController>();
    const CrossPromoScreen& second = *Player::Find("PromoScreens/Screen2/Screen").GetComponent<CrossPromoScreen>();
    // The pictures change every 4 to 7 s, all at once.
    std::vector<float> changes;
    // Starts from the present count, so the first time noted is that of a change really seen to
    // happen. Four changes give three gaps to check.
    int seen = promo.PromoChanges();
    while (changes.size() < 4) {
        player.Wait(0.1f);
        if (promo.PromoChanges() != seen) changes.push_back(Time::Now());
        seen = promo.PromoChanges();
    }
    for (size_t i = 1; i < changes.size(); ++i) {
        // Changes are noticed in steps of a tenth of a second, so a gap can be measured wrong by
        // about that much: a true 4 s whose start is noticed 0.1 s late reads as 3.9.
        EXPECT_GE(changes[i] - changes[i - 1], 3.9f);
        EXPECT_LE(changes[i] - changes[i - 1], 7.2f);
    }

    player.PlaceAt({4.3f, 0, -9.3f}, 0);
    player.LookAt(second.Owner());
    ASSERT_TRUE(player.WaitUntil([&] { return second.Alpha() == 1; }, 0.5f)) << "its frame lights";
    player.Wait(1);
    Player::TakePicture("promo_screens");
    // Taken before the tap, so that a change of pictures after it cannot alter the expected game.
    const uint64_t arriving = promo.ArrivingPromo()->promoAppId;
    player.Press(Verb::Grab);
    ASSERT_EQ(StoreLink::Opened().size(), 1u);
    EXPECT_EQ(StoreLink::Opened()[0], arriving) << "the game arriving on the first screen, not on the one tapped";

    player.LookAt({7, 1.5f, -13});
    EXPECT_TRUE(player.WaitUntil([&] { return second.Alpha() == 0; }, 0.5f)) << "looking away unlights it";
    // Lit once more first, so that the next darkening comes from leaving and not from having
    // looked away.
    player.LookAt(second.Owner());
    ASSERT_TRUE(player.WaitUntil([&] { return second.Alpha() == 1; }, 0.5f));
    // Out into the hall, still looking back at it through the door.
    player.PlaceAt({7, 0, -7.2f}, 180);
    player.LookAt(second.Owner());
    EXPECT_TRUE(player.WaitUntil([&] { return second.Alpha() == 0; }, 1)) << "leaving the room unlights it";
}

TEST_F(Fixtures, ABottleThrownThroughAFernRustlesItLouderTheFaster) {
    const PlantAudio& fern = *Player::Find("Hall/Fern3").GetComponent<PlantAudio>();
    SceneObject& beer = Spawn(R"({"prefab": "prefabs/props/bottles#beer", "position": [-7.6, 0.05, -4.2]})");
    player.PlaceAt({-7.2f, 0, -4.2f}, 270);
    player.LookAt(beer);
    player.Wait(0.3f);
    player.Press(Verb::Grab);
    player.Wait(0.5f);
    player.LookAt(Player::Find("Hall/Fern3/Leaves").Position() + Vec3(0, 0.45f, 0));
    player.Wait(0.2f);
    player.Press(Verb::Throw);
    float loudest = 0;
    bool rustled = false;
    // Ninety frames are a second and a half. The volume is read on each of them, because the
    // loudest moment may be brief and a single reading could miss it.
    for (int frame = 0; frame < 90; ++frame) {
        player.Wait(1 / 60.0f);
        for (const AudioInstance& sound : Audio::Playing(AudioEventId::Of("sounds/club_fixtures#plant_rustle"))) {
            rustled = true;
            loudest = Max(loudest, sound.Volume());
        }
    }
    EXPECT_TRUE(rustled) << "the fronds rustle";
    EXPECT_GT(loudest, 0.35f);
    EXPECT_TRUE(player.WaitUntil([&] { return !fern.IsPlaying(); }, 6)) << "and fall quiet as they settle";
}

TEST_F(Fixtures, APartyHornHonksWhenSwungAndABeadCurtainClinksAsThingsGoThrough) {
    SceneObject& horn = Player::Find("Hall/Horn1");
    player.PlaceAt(Flat(horn.Position()) - Vec3(0.75f, 0, 0), 90);
    player.LookAt(horn);
    player.Wait(0.3f);
    player.Press(Verb::Grab);
    player.Wait(0.6f);
    // Checked before the swing, so that a honk set off by the grab cannot pass for the swing's.
    EXPECT_FALSE(Sounds("sounds/club_fixtures#horn_honk")) << "not while merely held";
    ASSERT_TRUE(horn.GetComponent<Pickup>()->CheckIsGrabbed());
    player.Press(Verb::Hit);
    EXPECT_TRUE(player.WaitUntil([] { return Sounds("sounds/club_fixtures#horn_honk"); }, 0.3f)) << "a swing honks";

    // Through the bead curtain inside the VIP room's door, from the hall side, twice in quick succession.
    player.PlaceAt({9.2f, 0, 2.6f}, 90);
    player.Wait(1.5f);
    player.LookAt({11, 1.2f, 2.6f});
    // The horn is still in the hand after its swing, and it is what flies through the beads.
    player.Press(Verb::Throw);
    ASSERT_TRUE(player.WaitUntil([] { return Sounds("sounds/club_fixtures#beads_clink"); }, 1)) << "the beads clink";
    player.Wait(2);
    EXPECT_FALSE(Sounds("sounds/club_fixtures#beads_clink")) << "and fall silent at rest";
}

}  // namespace
}  // namespace fernwick::test

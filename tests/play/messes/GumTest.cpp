/*
 * Plays through scraping gum and chocolate off the club's surfaces, by driving the player's
 * buttons and reading back the patches, their pieces and the income counts. A patch is a container
 * of pieces: tests bring it out with SpawnGum, place the player, and hold Use so that the scraper
 * arrives and strokes while the button is still down. Every piece coming off makes the patch fully
 * disconnected, which is when the income count goes up by one. Other tests skip the scraper and
 * call Disconnect, DisconnectAll or ResetState directly, to check the rules for pieces by
 * themselves.
 */
#include "engine/render/renderers/LineRenderer.h"
#include "game/actors/framework/Actor.h"
#include "game/grab/pickups/Pickup.h"
#include "game/messes/dirt/Dirt.h"
#include "game/messes/dirt/DirtsLogic.h"
#include "game/messes/scraper/Gum.h"
#include "game/messes/scraper/ScrapperCleanable.h"
#include "game/messes/scraper/ScrapperCleanablesLogic.h"
#include "game/messes/scraper/ScrapperCleanblesManager.h"
#include "game/player/finder/ItemFinderService.h"
#include "game/player/items/IItem.h"
#include "game/player/items/tools/ExternalToolUsable.h"
#include "game/progress/income/IncomeLogic.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// The gum on the front of the bar counter's lip, brought out whatever the evening drew, and the player in front of it.
class Gum : public PlayTest {
protected:
    // The handlers are added after the patch is brought out, so the counters hold only what the
    // test itself knocks off. They belong to this one patch and keep counting for the whole test.
    Gum() {
        player.Wait(0.6f);
        patch = Player::Find("Gum/Gums/BarLip1").GetComponent<ScrapperCleanablesContainer>();
        Get<ScrapperCleanblesManager>().GumCleanablesLogic()->SpawnGum(patch.Get(), false);
        patch->OnPartDisconnected.Add([this](ScrapperCleanablesContainer&) { ++partsOff; });
        patch->OnFullyDisconnected.Add([this](ScrapperCleanablesContainer&) { ++fullyOff; });
        player.Wait(0.1f);
    }

    // Stands 1.6 m out on the patch's -X side, facing +X, with the height set to 0 because the
    // patch's own height is up on the counter. The half metre along Z makes the view slightly
    // aslant.
    void StepUp() {
        const Vec3 at = patch->Owner().Position();
        player.PlaceAt({at.x - 1.6f, 0, at.z + 0.5f}, 90);
        player.LookAt(at);
        player.Wait(0.3f);
    }
    /// As with the mop, the tool handed over comes up a moment later, and works while Use is still down.
    void Scrape() {
        player.Hold(Verb::Use);
        player.Wait(0.4f);
        player.Release(Verb::Use);
    }
    static int Paid() { return Get<IncomeLogic>().GetCount(IncomeType::GumRemove); }
    // Asks the pieces themselves rather than the events, so a piece that came off without raising
    // its event, or raised it without coming off, shows as a disagreement with partsOff.
    int StuckParts() const {
        return static_cast<int>(std::ranges::count_if(
            patch->Parts(), [](const Ref<ScrapperCleanable>& part) { return part->IsConnected(); }));
    }

    // The booth table test points this at other patches. Scrape and StuckParts then follow the new
    // one, but the handlers stay on BarLip1, so partsOff and fullyOff say nothing about the
    // tables.
    Ref<ScrapperCleanablesContainer> patch;
    // Neither counter is cleared when a patch is reset: after a second round of scraping fullyOff
    // is expected to be 2, not 1.
    int partsOff = 0;
    int fullyOff = 0;
};

TEST_F(Gum, UseBringsTheScraperWhoseOneStrokeKnocksItAllOffAndPaysOnce) {
    ASSERT_TRUE(patch->Owner().IsActive());
    ASSERT_EQ(patch->Parts().size(), 4u);
    StepUp();
    Player::TakePicture("gum_on_the_bar");
    // The positions are copied before the stroke, since the pieces move once they are off. They
    // are in the order of Parts(), so index i below compares a piece with its own starting place.
    const std::vector<Vec3> stuckAt = [&] {
        std::vector<Vec3> at;
        for (const Ref<ScrapperCleanable>& part : patch->Parts()) at.push_back(part->Owner().Position());
        return at;
    }();

    Scrape();
    ASSERT_TRUE(player.WaitUntil([&] { return patch->IsFullyDisconnected(); }, 1.0f)) << "one stroke";
    EXPECT_EQ(Player::HeldType(), "Scraper");
    EXPECT_EQ(StuckParts(), 0);
    // Four pieces give four part events but a single event for the whole patch, and the pay
    // follows the latter: 1, not 4.
    EXPECT_EQ(partsOff, 4);
    EXPECT_EQ(fullyOff, 1);
    EXPECT_EQ(Paid(), 1);
    player.Wait(0.3f);
    EXPECT_FALSE(patch->Owner().Find("Base")->IsActive()) << "the smear shrank away in 0.25 s";
    player.Wait(0.7f);
    Player::TakePicture("gum_scraped_off");
    for (std::size_t i = 0; i < stuckAt.size(); ++i) {
        EXPECT_LT(patch->Parts()[i]->Owner().Position().y, stuckAt[i].y - 0.3f) << "piece " << i << " fell";
    }

    // Another stroke at the bare lip does nothing more.
    Scrape();
    // The wait gives a wrong second event or payment time to arrive; checked at once, the counts
    // would pass without proving anything.
    player.Wait(0.5f);
    EXPECT_EQ(fullyOff, 1);
    EXPECT_EQ(Paid(), 1);
}

// The booths' low tables have gum on their rims, on the aisle side, just under the top, where a player standing in the
// aisle sees it and scrapes it off: nobody here can get down under a table.
TEST_F(Gum, UnderTheRimOfEachBoothsTableItIsScrapedOffFromTheAisle) {
    // Starts from the count as it stands and is raised before each comparison, so every table must
    // add exactly one: from 0 the three tables expect 1, 2 and 3.
    int paid = Paid();
    for (const char* name : {"BoothTableWest", "BoothTableMiddle", "BoothTableEast"}) {
        SCOPED_TRACE(name);
        patch = Player::Find(std::string("Gum/Gums/") + name).GetComponent<ScrapperCleanablesContainer>();
        Get<ScrapperCleanblesManager>().GumCleanablesLogic()->SpawnGum(patch.Get(), false);
        player.Wait(0.1f);
        const Vec3 at = patch->Owner().Position();
        // The patch's own up axis serves as the way out into the aisle, so one rule places the
        // player for all three tables however each is turned. 0.9 m along it, brought down to the
        // floor, is where the player stands.
        player.PlaceAt(Flat(at + patch->Owner().Up() * 0.9f));
        player.LookAt(at);
        player.Wait(0.3f);
        if (std::string_view(name) == "BoothTableMiddle") Player::TakePicture("gum_under_a_booth_table");
        Scrape();
        ASSERT_TRUE(player.WaitUntil([&] { return patch->IsFullyDisconnected(); }, 1.0f)) << "one stroke";
        EXPECT_EQ(Paid(), ++paid);
        player.Wait(0.5f);
    }
}

// Follows one patch through a whole round: stuck and kept from the hand, scraped off and free,
// vacuumed away, then reset and scraped again. The later steps depend on the earlier ones, since
// the reset has to bring back pieces that the vacuum made inactive.
TEST_F(Gum, KnockedOffPiecesAreVacuumedAndAResetPatchIsWholeAndStuckOnAgainAndPaysAgain) {
    for (const Ref<ScrapperCleanable>& part : patch->Parts()) {
        const Pickup& pickup = *part->GetComponent<Pickup>();
        EXPECT_FALSE(pickup.IsGrabbable()) << "a stuck piece is not to be picked up by itself";
        EXPECT_TRUE(pickup.Arbiter().Holds(PickupHolding::Kept));
    }
    StepUp();
    Scrape();
    ASSERT_TRUE(player.WaitUntil([&] { return patch->IsFullyDisconnected(); }, 1.0f));
    // Leaves the pieces time to fall, because the vacuuming below reads where they lie.
    player.Wait(1.0f);
    for (const Ref<ScrapperCleanable>& part : patch->Parts()) {
        const Pickup& pickup = *part->GetComponent<Pickup>();
        EXPECT_TRUE(pickup.IsGrabbable());
        EXPECT_FALSE(pickup.Arbiter().IsClaimedBy(part.Get())) << "off, it is its own again";
    }

    // The pieces lie on the floor before the counter; the hand vacuum takes them one by one. Use on a stain looked at
    // would bring the mop instead, so the evening's stains by them are cleared first.
    for (const DirtByArea& area : Get<DirtsLogic>().DirtByAreas()) {
        // The loop walks a copy, so ReclaimDirt may change the area's active list without
        // upsetting the iteration.
        const std::vector<Ref<Mess>> shown(area.Active().begin(), area.Active().end());
        for (const Ref<Mess>& mess : shown) {
            const Ref<Dirt> dirt = mess.As<Dirt>();
            // As gives null for a mess that is not a stain, and that is tested before the position
            // is read. Stains more than 2 m away along the floor are left as they are.
            if (!dirt || FlatDistance(dirt->Owner().Position(), patch->Owner().Position()) > 2) continue;
            const_cast<DirtByArea&>(area).ReclaimDirt(*dirt);
            dirt->SetShown(false);
        }
    }
    player.TakeFromShop("HandVacuum");
    const auto gone = [&] {
        return std::ranges::none_of(patch->Parts(),
                                    [](const Ref<ScrapperCleanable>& part) { return part->Owner().IsActive(); });
    };
    for (const Ref<ScrapperCleanable>& part : patch->Parts()) {
        // One pull of the vacuum may take a neighbouring piece too; waiting for it again would be
        // pointless, so it is passed over.
        if (!part->Owner().IsActive()) continue;
        // The place is read afresh for every piece, as loose ones can shift while others are being
        // vacuumed. The player stands 0.6 m to the -X side, facing +X.
        player.PlaceAt(Flat(part->Owner().Position()) + Vec3(-0.6f, 0, 0), 90);
        player.LookAt(part->Owner());
        player.Hold(Verb::Use);
        EXPECT_TRUE(player.WaitUntil([&] { return !part->Owner().IsActive(); }, 4)) << "vacuumed";
        player.Release(Verb::Use);
    }
    EXPECT_TRUE(gone()) << "every piece vacuumed";

    patch->ResetState();
    player.Wait(0.5f);
    EXPECT_FALSE(patch->IsFullyDisconnected());
    EXPECT_EQ(StuckParts(), 4);
    EXPECT_TRUE(patch->Owner().Find("Base")->IsActive());
    for (const Ref<ScrapperCleanable>& part : patch->Parts()) {
        EXPECT_TRUE(part->Owner().IsActive()) << "brought back from the vacuum";
        EXPECT_LT(Distance(part->Owner().Position(), patch->Owner().Position()), 0.03f) << "held where it was stuck";
        EXPECT_FALSE(part->GetComponent<Pickup>()->IsGrabbable());
    }
    StepUp();
    player.LookAt(patch->Owner().Position());
    player.Wait(0.2f);
    Scrape();
    ASSERT_TRUE(player.WaitUntil([&] { return patch->IsFullyDisconnected(); }, 1.0f));
    EXPECT_EQ(fullyOff, 2);
    EXPECT_EQ(Paid(), 2);
}

TEST_F(Gum, AGrabAtAPatchTakesAPieceThatStretchesOnAStrandSquelchingAsItIsPulledAndPulledTooFarSpringsBack) {
    // Close up, at arm's length, looking at the patch.
    const Vec3 at = patch->Owner().Position();
    player.PlaceAt({at.x - 1.0f, 0, at.z + 0.15f}, 90);
    player.LookAt(at);
    player.Wait(0.2f);
    const auto stepping = [&] {
        return std::ranges::count_if(patch->Parts(), [](const Ref<ScrapperCleanable>& part) {
            // The qualified name is needed: in this namespace plain Gum means the test fixture,
            // which hides the game's component of the same name.
            return part->GetComponent<fernwick::Gum>()->IsStepping();
        });
    };
    EXPECT_EQ(stepping(), 0) << "gum that nobody holds is left alone";
    player.Press(Verb::Grab);
    // Gives the first piece that is in the hand, or null if there is none. The return type is
    // written out because a pointer and nullptr would not deduce to one type.
    const auto held = [&]() -> ScrapperCleanable* {
        for (const Ref<ScrapperCleanable>& part : patch->Parts())
            if (part->GetComponent<Pickup>()->CheckIsGrabbed()) return part.Get();
        return nullptr;
    };
    ASSERT_TRUE(player.WaitUntil([&] { return held() != nullptr; }, 1.5f)) << "a piece of it in the hand";
    ScrapperCleanable& piece = *held();
    const fernwick::Gum& gum = *piece.GetComponent<fernwick::Gum>();
    const LineRenderer& strand = *piece.Owner().Find("Strand")->GetComponent<LineRenderer>();
    const Pickup& pickup = *piece.GetComponent<Pickup>();
    // Where the piece is anchored, taken as a copy: the stretch, the spring back and the direction
    // of view are all measured against it while the piece itself moves.
    const Vec3 stuck = piece.StuckPosition();
    player.Wait(0.6f);
    EXPECT_TRUE(piece.IsConnected()) << "taken, it still sticks";
    EXPECT_FALSE(patch->IsInDisconnectProcess());
    EXPECT_TRUE(strand.IsEnabled()) << "on its strand";
    EXPECT_FALSE(gum.IsPlayingSound()) << "held still, it is quiet";
    EXPECT_TRUE(gum.IsStepping());
    EXPECT_EQ(stepping(), 1) << "only the piece in the hand";

    // Backing away pulls it out, louder the faster; far enough, it slips from the hand.
    const Vec3 from = player.Position();
    // The volume is sampled at every step and its peak kept, since the sound has died down again
    // by the time the pull is over.
    float loudest = 0;
    bool slipped = false;
    bool pictured = false;
    // At most 90 steps of a thirtieth of a second, so three seconds of walking, cut short when the
    // piece slips. Looking at the anchor again at each step keeps backwards pointing away from it.
    for (int step = 0; step < 90 && !slipped; ++step) {
        player.LookAt(stuck);
        player.Steer({0, -1});
        player.Wait(1.0f / 30);
        loudest = std::max(loudest, gum.Volume());
        if (!pictured && Distance(piece.Owner().Position(), stuck) > 0.45f) {
            pictured = true;
            Player::TakePicture("gum_stretched");
        }
        slipped = !pickup.CheckIsGrabbed();
    }
    player.Steer({0, 0});
    EXPECT_TRUE(slipped) << "pulled too far, it slips from the hand";
    EXPECT_GT(loudest, 0.7f) << "pulled at a walk";
    // Rules out a piece that slips at the first tug: the player must have backed off more than 0.4
    // m in the meantime.
    EXPECT_GT(Distance(player.Position(), from), 0.4f);
    player.Wait(0.3f);
    EXPECT_FALSE(gum.IsPlayingSound());
    EXPECT_FALSE(strand.IsEnabled());
    EXPECT_LT(Distance(piece.Owner().Position(), stuck), 0.005f) << "sprung back to where it sticks";
    EXPECT_TRUE(piece.IsConnected());
    EXPECT_EQ(Paid(), 0);
    EXPECT_EQ(stepping(), 0) << "let go, its strand and sound are off and it is left alone again";

    // Held as its patch is scraped off, it is only a piece of gum: carried about, it is quiet and stays in the hand.
    player.PlaceAt({at.x - 1.0f, 0, at.z + 0.15f}, 90);
    player.LookAt(at);
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([&] { return pickup.CheckIsGrabbed(); }, 1.5f));
    player.Wait(0.6f);
    EXPECT_TRUE(strand.IsEnabled()) << "taken again, on its strand again";
    // Called directly because the hand is busy with the piece. The patch still pays, as the last
    // line expects, so the income hangs on the pieces coming off and not on the scraper's stroke.
    patch->DisconnectAll();
    EXPECT_FALSE(piece.IsConnected());
    // A second and a half of the same backward walk that made the piece slip before. The sound is
    // checked at every step, so that even a short squelch would be caught.
    for (int step = 0; step < 45; ++step) {
        player.LookAt(stuck);
        player.Steer({0, -1});
        player.Wait(1.0f / 30);
        EXPECT_FALSE(gum.IsPlayingSound());
    }
    player.Steer({0, 0});
    EXPECT_TRUE(pickup.CheckIsGrabbed()) << "nothing holds it back any more";
    EXPECT_FALSE(strand.IsEnabled());
    EXPECT_EQ(Paid(), 1);
}

// Adds nothing to the base and only gives the tests their suite name, so each of them waits for
// the club and brings out its own patch.
class Chocolate : public PlayTest {};

TEST_F(Chocolate, APatchOverTheVipSofaComesOffAtOneStrokeAndPaysAsChocolate) {
    player.Wait(0.6f);
    const Ref<ScrapperCleanablesLogic> owner = Get<ScrapperCleanblesManager>().ChocolateCleanablesLogic();
    ASSERT_TRUE(owner);
    const Ref<ScrapperCleanablesContainer> patch =
        Player::Find("Gum/Chocolates/VipWest1").GetComponent<ScrapperCleanablesContainer>();
    owner->SpawnGum(patch.Get(), false);
    player.Wait(0.1f);
    // Taken beforehand to show that chocolate is counted under its own income type and leaves the
    // gum count alone.
    const int gumBefore = Get<IncomeLogic>().GetCount(IncomeType::GumRemove);
    const Vec3 at = patch->Owner().Position();
    player.PlaceAt({at.x + 1.4f, 0, at.z - 0.3f}, 270);
    player.LookAt(at);
    player.Wait(0.3f);
    Player::TakePicture("chocolate_in_the_vip_room");
    player.Hold(Verb::Use);
    player.Wait(0.4f);
    player.Release(Verb::Use);
    ASSERT_TRUE(player.WaitUntil([&] { return patch->IsFullyDisconnected(); }, 1.0f));
    EXPECT_EQ(Player::HeldType(), "Scraper");
    EXPECT_EQ(Get<IncomeLogic>().GetCount(IncomeType::ChocolateRemove), 1);
    EXPECT_EQ(Get<IncomeLogic>().GetCount(IncomeType::GumRemove), gumBefore);
    player.Wait(0.8f);
    for (const Ref<ScrapperCleanable>& part : patch->Parts()) {
        EXPECT_LT(part->Owner().Position().y, at.y - 0.5f) << "every chunk fell";
    }
}

// Piece4 hangs on Piece1 and Piece2. Taking off Piece1 leaves it in place, taking off Piece2
// brings it down too, and Piece3 stays until DisconnectAll. The whole patch reports itself once,
// although its pieces left in three goes.
TEST_F(Chocolate, AChunkThatHangsOnTwoOthersFallsOnlyWithTheSecondOfThem) {
    player.Wait(0.6f);
    const Ref<ScrapperCleanablesLogic> owner = Get<ScrapperCleanblesManager>().ChocolateCleanablesLogic();
    ScrapperCleanablesContainer& patch =
        *Player::Find("Gum/Chocolates/BoothWest").GetComponent<ScrapperCleanablesContainer>();
    owner->SpawnGum(&patch, false);
    player.Wait(0.1f);
    const auto part = [&](std::string_view name) {
        return patch.Owner().Find(name)->GetComponent<ScrapperCleanable>();
    };
    int fully = 0;
    patch.OnFullyDisconnected.Add([&](ScrapperCleanablesContainer&) { ++fully; });
    part("Piece1")->Disconnect();
    EXPECT_TRUE(part("Piece4")->IsConnected()) << "one of the two is still there";
    part("Piece2")->Disconnect();
    EXPECT_FALSE(part("Piece4")->IsConnected()) << "both are off";
    EXPECT_TRUE(part("Piece3")->IsConnected());
    patch.DisconnectAll();
    EXPECT_EQ(fully, 1) << "every piece off once";
}

/// The chocolate on the hall's south wall over the booths' backs, with the evening's guests in, who sit on the booths'
/// sofas before it.
class ChocolateOverTheBooths : public PlayTest {
protected:
    ChocolateOverTheBooths() : PlayTest(InputMode::Touch, Crowd::In) {}

    /// Whether somebody sits on the booth's seat of that name.
    static bool Taken(std::string_view seat) {
        // Both conditions are needed: the flag alone would count a guest seated elsewhere, and the
        // distance alone one who is walking past. The feet must be within 0.3 m of the seat's End,
        // measured along the floor.
        const Vec3 at = Player::Find(seat).Find("End")->Position();
        return std::ranges::any_of(FindComponents<Actor>(), [&](const Ref<Actor>& guest) {
            return guest->GetTemp<bool>(ActorTempValues::IsSeated) && FlatDistance(Feet(*guest), at) < 0.3f;
        });
    }
};

// A patch behind a sitter's head was marked for the player but could be neither seen nor reached while the booth was
// full; between the two heads it is scraped off from beside the table, the nearest a player gets to the wall.
TEST_F(ChocolateOverTheBooths, EachShowsBetweenTheHeadsOfTheTwoSeatedBeforeItAndComesOffFromBesideTheTable) {
    struct Booth {
        const char* patch;
        const char* seats[2];
        Vec3 table;
    };
    const Booth booths[] = {{"BoothWest", {"Seat01", "Seat02"}, {-7.1f, 0, -6.15f}},
                            {"BoothEast", {"Seat03", "Seat04"}, {3.7f, 0, -6.15f}}};
    // All four seats have to be taken at the same moment, since the heads of the sitters are what
    // might hide the patches. The guests come in their own time, hence the 90 seconds.
    ASSERT_TRUE(player.WaitUntil(
        [&] {
            return std::ranges::all_of(
                booths, [](const Booth& booth) { return Taken(booth.seats[0]) && Taken(booth.seats[1]); });
        },
        90))
        << "both booths full";
    const Ref<ScrapperCleanablesLogic> owner = Get<ScrapperCleanblesManager>().ChocolateCleanablesLogic();
    int paid = Get<IncomeLogic>().GetCount(IncomeType::ChocolateRemove);
    for (const Booth& booth : booths) {
        SCOPED_TRACE(booth.patch);
        const Ref<ScrapperCleanablesContainer> patch =
            Player::Find(std::string("Gum/Chocolates/") + booth.patch).GetComponent<ScrapperCleanablesContainer>();
        owner->SpawnGum(patch.Get(), false);
        player.Wait(0.1f);
        const Vec3 at = patch->Owner().Position();
        // Tries both sides of the table: for BoothWest the player stands at x -7.95 and then
        // -6.25, both at z -6.25. The stroke below is made from the second place.
        for (const float side : {-0.85f, 0.85f}) {
            player.PlaceAt(booth.table + Vec3(side, 0, -0.1f));
            player.LookAt(at);
            player.Wait(0.2f);
            // What the game itself picks out under the crosshair must be one of this patch's
            // pieces, so a sitter in the way fails the check. Nothing found is a null, tested
            // before it is used.
            const Ref<IItem> seen = Get<ItemFinderService>().LookAtItem();
            const auto pieces = patch->Owner().GetComponentsInChildren<ExternalToolUsable>();
            EXPECT_TRUE(seen && std::ranges::count(pieces, seen->ExternalUsable()) > 0)
                << "seen from the table's " << (side < 0 ? "west" : "east") << " side, past the sitters";
        }
        if (booth.table.x < 0) Player::TakePicture("chocolate_over_a_full_booth");
        player.Hold(Verb::Use);
        player.Wait(0.4f);
        player.Release(Verb::Use);
        // Does not stop the test on failure, so the other booth is still tried and reported under
        // its own trace.
        EXPECT_TRUE(player.WaitUntil([&] { return patch->IsFullyDisconnected(); }, 1)) << "one stroke";
        EXPECT_EQ(Get<IncomeLogic>().GetCount(IncomeType::ChocolateRemove), ++paid);
        player.Wait(0.5f);
    }
}

}  // namespace
}  // namespace fernwick::test

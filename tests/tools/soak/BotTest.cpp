#include "engine/physics/Physics.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/actors/body/carry/ActorCarryService.h"
#include "game/actors/body/health/FightTarget.h"
#include "game/aquarium/shark/SharkHandBiteHandler.h"
#include "game/aquarium/zone/AquariumZone.h"
#include "game/club/dj/DJDesk.h"
#include "game/club/dj/DjBoothControls.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/pool/PickupPooling.h"
#include "game/grab/sockets/SocketBase.h"
#include "game/guests/activities/ActorPersonality.h"
#include "game/messes/dirt/Dirt.h"
#include "game/messes/dishwasher/Dishwasher.h"
#include "game/messes/graffiti/GraffityLogic.h"
#include "game/messes/pipes/ToiletWaterSystem.h"
#include "game/messes/plates/DirtyPlateController.h"
#include "game/messes/plates/DirtyPlatesManager.h"
#include "game/messes/posters/PostersLogic.h"
#include "game/messes/scraper/ScrapperCleanable.h"
#include "game/messes/scraper/ScrapperCleanablesContainer.h"
#include "game/messes/scraper/ScrapperCleanablesLogic.h"
#include "game/messes/scraper/ScrapperCleanblesManager.h"
#include "game/messes/trash/TrashThrowSystem.h"
#include "game/minigames/billiards/balls/BilliardBall.h"
#include "game/minigames/billiards/balls/MainBilliardBall.h"
#include "game/minigames/billiards/cue/BilliardCue.h"
#include "game/minigames/billiards/table/BilliardLogic.h"
#include "game/minigames/dj/DjBoothEvent.h"
#include "game/minigames/drums/DrumsEvent.h"
#include "game/player/finder/ItemFinderService.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/player/input/IPlayerInputFacade.h"
#include "game/player/items/tools/ToolPickupService.h"
#include "game/props/breakables/Breakable.h"
#include "game/props/food/BottleAdapter.h"
#include "game/props/food/Food.h"
#include "game/props/hookah/HookahTube.h"
#include "game/props/trays/IServable.h"
#include "game/props/trays/ServTray.h"
#include "game/quests/reward/RateUsCanvas.h"
#include "game/quests/unlock/ToolItemUnlocker.h"
#include "game/spatial/distance/DistanceCheckAgent.h"
#include "game/weapons/chairs/Chair.h"
#include "game/weapons/suction/SuckPistoll.h"
#include "game/weapons/suction/SuckPistollBullet.h"
#include "play/support/Guests.h"
#include "play/support/Pipe.h"
#include "play/support/PlayTest.h"
#include "soak/Bot.h"
#include "soak/Purpose.h"
#include "soak/Walking.h"
#include "soak/purposes/Guests.h"
#include "soak/purposes/SetPiece.h"

namespace fernwick::test {
namespace {

class SoakBot : public PlayTest {
protected:
    SoakBot() : PlayTest(InputMode::KeyboardAndMouse) {}
};

// A tally in which every purpose has been done once but those named, so that the bot goes for one of them next.
soak::Bot::Tally AllDoneBut(std::initializer_list<std::string_view> undone) {
    soak::Bot::Tally tally;
    for (const soak::PurposeKind& kind : soak::PurposeKinds()) {
        if (std::ranges::find(undone, kind.name) == undone.end()) tally.done[kind.name] = 1;
    }
    return tally;
}

// The bot set off from `start`, facing `heading`, with every purpose done but the one named, which it should carry
// through within `seconds` without giving it up on the way; `seed` picks its draws.
void ExpectDoneWithoutGivingUp(Player& player, const std::string& purpose, Vec3 start, double seconds,
                               float heading = 0, uint64_t seed = 5) {
    player.PlaceAt(start, heading);
    player.Wait(0.5f);
    RandomGenerator random(seed);
    soak::Bot::Tally tally = AllDoneBut({purpose});
    soak::Bot bot(InputMode::KeyboardAndMouse, random, tally);
    EXPECT_EQ(bot.PlayUntil(Time::Real() + 0.5, Time::Real() + seconds), soak::Ending::Evening);
    EXPECT_EQ(tally.done[purpose], 1);
    EXPECT_FALSE(tally.givenUp.contains(purpose));
}

/// A new purpose of the named kind, which has not chosen yet.
std::unique_ptr<soak::Purpose> PurposeNamed(std::string_view name) {
    const auto kinds = soak::PurposeKinds();
    return std::ranges::find(kinds, name, &soak::PurposeKind::name)->make();
}

/// Steps up to the gadget and takes it in the hand, as the bot does.
void TakeUp(soak::Bot& bot, std::string_view path) {
    SceneObject& gadget = Player::Find(path);
    ASSERT_TRUE(soak::WalkInReachOf(bot, gadget));
    ASSERT_TRUE(soak::LookUntilFound(bot, Ref(gadget)));
    bot.Player().Press(Verb::Grab);
    ASSERT_TRUE(bot.Player().WaitUntil([] { return !soak::OfTheClub<IHeldItemProvider>().PickupInTransition(); }, 2));
}

/// A purpose of the named kind that has picked on this guest, drawn afresh until one does; none after twenty draws.
std::unique_ptr<soak::Purpose> PickingOn(std::string_view name, soak::Bot& bot, const Actor& guest) {
    for (int draw = 0; draw < 20; ++draw) {
        std::unique_ptr<soak::Purpose> purpose = PurposeNamed(name);
        if (purpose->Choose(bot) && purpose->Where() && FlatDistance(*purpose->Where(), Feet(guest)) <= 0.1f)
            return purpose;
    }
    return nullptr;
}

TEST_F(SoakBot, PlaysOnInTheClubThatOpensAgainWhenThePlayerIsKnockedOut) {
    RandomGenerator random(8);
    soak::Bot::Tally tally;
    soak::Bot bot(InputMode::KeyboardAndMouse, random, tally);
    // Down to nothing: the view goes black, and the club opens again while the bot is busy.
    player.Body().GetComponent<FightTarget>()->TakeDamage(100);
    EXPECT_EQ(bot.PlayUntil(Time::Real() + 30), soak::Ending::KnockedOut);
    EXPECT_EQ(tally.knockouts, 1);
    EXPECT_EQ(Scenes::ActiveName(), "MainScene");

    // The next bot plays on in the club that opened again: it walks somewhere, carries a purpose through, or leaves
    // for the title screen to start the game again.
    soak::Bot next(InputMode::KeyboardAndMouse, random, tally);
    const auto doneSoFar = [&] {
        int done = tally.walks;
        for (const auto& [purpose, count] : tally.done) done += count;
        return done;
    };
    const int before = doneSoFar();
    const soak::Ending ending = next.PlayUntil(Time::Real() + 10);
    EXPECT_NE(ending, soak::Ending::KnockedOut);
    // A restart counts as done only once the game has started again, which this test does not do.
    if (ending != soak::Ending::Quit) {
        EXPECT_GT(doneSoFar(), before);
    }
}

// Knocked out as it pulls at a piece of gum on a table of the hall's booths, the bot finds the club opened again while
// it pulls: the gum went with the old club, and it plays on in the new one rather than pull at what is left of the old
// (which the sanitizers' build reports as a read of freed memory, and which crashed a long soak).
TEST_F(SoakBot, KnockedOutWhileItPullsAtGumPlaysOnInTheClubThatOpensAgain) {
    for (const Ref<ScrapperCleanablesContainer>& patch :
         FindComponent<ScrapperCleanblesManager>()->GumCleanablesLogic()->ScContainers()) {
        if (patch->Owner().Name() != "BoothTableMiddle") patch->Owner().SetActive(false);
        // Held fast as if by somebody else, so that the bot pulls at it until the club opens again.
        for (const Ref<ScrapperCleanable>& part : patch->Parts()) part->GetComponent<Pickup>()->MarkExternallyHeld();
    }
    player.PlaceAt({-3.7f, 0, -5.25f});
    player.Wait(0.5f);
    RandomGenerator random(5);
    soak::Bot::Tally tally = AllDoneBut({"stretch_gum"});
    soak::Bot bot(InputMode::KeyboardAndMouse, random, tally);
    player.Body().GetComponent<FightTarget>()->TakeDamage(100);
    EXPECT_EQ(bot.PlayUntil(Time::Real() + 30), soak::Ending::KnockedOut);
    EXPECT_EQ(tally.knockouts, 1);
    EXPECT_FALSE(tally.done.contains("stretch_gum"));
}

// A grab while a knocked-out guest is carried presses the button under the crosshair, if there is one, and the body
// stays in the hand: let go so, the bot carried it on through the next purposes, its limbs through the walls.
TEST_F(SoakBot, LetsGoOfABodyThatItCarriesWhenItEmptiesTheHand) {
    Actor& sailor = Guest("Sailor");
    ThrowTheBarsBeerAtTheSailor(player, sailor);
    ASSERT_TRUE(player.WaitUntil([&] { return Machine(sailor).IsState(ActorStates::Knockout); }, 2));
    player.Wait(2);
    ASSERT_TRUE(FaceLimb(player, *sailor.Owner().Find("Ragdoll/**/RightHandBody")));
    player.Press(Verb::Grab);
    const ActorCarryService& carry = Get<ActorCarryService>();
    ASSERT_TRUE(carry.IsCarrying());

    RandomGenerator random(3);
    soak::Bot::Tally tally;
    soak::Bot bot(InputMode::KeyboardAndMouse, random, tally);
    bot.EmptyHand();
    player.Wait(0.2f);
    EXPECT_FALSE(carry.IsCarrying());
}

// A knocked-out guest lies on a ledge below a poster, between the eye and the poster's middle: the grab at the poster
// took him up instead, and the bot gave the poster up with him in the hand, for the next purpose to throw. It takes the
// poster down past him, and leaves nobody in the hand.
TEST_F(SoakBot, TakesAPosterDownPastAKnockedOutGuestLyingBeforeIt) {
    PostersLogic& logic = *FindComponent<PostersLogic>();
    Poster& poster = *Player::Find("Posters/SmokingRoom/Poster1").GetComponent<Poster>();
    if (!poster.Owner().IsActive()) logic.SpawnPoster(poster);
    for (const Ref<Poster>& other : logic.Posters()) {
        if (other.Get() != &poster) other->Owner().SetActive(false);
    }
    const float eyeHeight = player.EyePosition().y - player.Position().y;
    // Laid on a ledge before it, he lies between the poster and where a player stands to take it. How his limbs fall
    // there is nobody's to say, and a centimetre of where the player stood decided whether he was in the way at all:
    // the player stands where, from how he lies, the line from the eye to the poster's middle runs through him, clear
    // of the ledge and near enough the spot the bot takes the poster from that it takes it from there.
    Spawn(R"({"position": [-10.99, 1.4, -4.37], "components": {"BoxCollider": {"size": [1.6, 0.1, 0.5]}}})");
    const Actor& punk = KnockedOutPunkAt(player, {-10.99f, 1.63f, -4.2f});
    player.Wait(1.5f);
    const Vec3 middle = poster.Owner().Position();
    const Vec3 front = WithY(middle + poster.Owner().Forward() * 0.9f, 0);
    // The player stands clear of him: pushed by the player, a limb of his hanging off the ledge swings out of the way.
    const auto clearOfHim = [&](Vec3 spot) {
        constexpr float Radius = 0.28f + 0.05f;  // The player's capsule, 1.72 m tall, and a little room.
        std::array<Ref<Collider>, 16> found;
        const int count =
            Physics::OverlapCapsule(spot + Vec3(0, Radius, 0), spot + Vec3(0, 1.72f - Radius, 0), Radius, found);
        return std::ranges::none_of(std::span(found).first(static_cast<size_t>(count)),
                                    [&](const Ref<Collider>& each) { return each->Owner().IsChildOf(punk.Owner()); });
    };
    const auto hidesTheMiddle = [&](Vec3 eye) {
        // What the crosshair looks through: the markers floating over the poster are no obstacle.
        const std::optional<RaycastHit> first = Physics::Raycast({eye, Normalized(middle - eye)}, Distance(eye, middle),
                                                                 {LayerMask::Everything, Triggers::Ignore});
        return first && first->collider->Owner().IsChildOf(punk.Owner());
    };
    constexpr float NearestToTheWall = 0.85f;  // The ledge reaches 0.51 m out, the player's capsule 0.28 m round him.
    constexpr float FurthestFromTheWall = 1.35f;
    constexpr float Step = 0.05f;
    constexpr float WithinTheBotsWalk = 0.45f;  // It walks to the spot before the poster only from further than 0.5 m.
    std::optional<Vec3> stand;
    for (float out = NearestToTheWall; out <= FurthestFromTheWall; out += Step) {
        for (float aside = -WithinTheBotsWalk; aside <= WithinTheBotsWalk; aside += Step) {
            const Vec3 spot = WithY(middle + poster.Owner().Forward() * out + poster.Owner().Right() * aside, 0);
            // Not by a graze: he settles on for a while yet, a centimetre at a time.
            const Vec3 eye = spot + Vec3(0, eyeHeight, 0);
            constexpr float Margin = 0.03f;
            const auto hidesAround = [&] {
                return std::ranges::all_of(
                    std::array{Vector::Zero, Vector::Up, Vector::Down, Vector::Right, -Vector::Right},
                    [&](Vec3 off) { return hidesTheMiddle(eye + off * Margin); });
            };
            if (Distance(spot, front) > WithinTheBotsWalk || !clearOfHim(spot) || !hidesAround()) continue;
            if (!stand || Distance(spot, front) < Distance(*stand, front)) stand = spot;
        }
    }
    ASSERT_TRUE(stand) << "he lies in the way of the poster's middle from somewhere before it";
    player.PlaceAt(*stand, 0);
    player.LookAt(middle);
    player.Wait(0.2f);
    // He is the first thing on the line to the poster's middle. How he lies decides what the crosshair offers there,
    // a limb of his or nothing: either way the middle of the poster does not show.
    ASSERT_TRUE(hidesTheMiddle(player.EyePosition())) << "he is in the way";
    const Ref<SceneObject> seen = Get<ItemFinderService>().LookAtObject();
    ASSERT_FALSE(seen && seen->IsChildOf(poster.Owner())) << "the poster's middle is hidden";
    ASSERT_TRUE(poster.Owner().IsActive() && poster.IsConnected()) << "it is up";

    const auto posters = [] {
        const auto kinds = soak::PurposeKinds();
        return std::ranges::find(kinds, "posters", &soak::PurposeKind::name)->make();
    };
    RandomGenerator random(5);
    soak::Bot::Tally tally;
    soak::Bot bot(InputMode::KeyboardAndMouse, random, tally);
    const std::unique_ptr<soak::Purpose> purpose = posters();
    ASSERT_TRUE(purpose->Choose(bot));
    const ActorCarryService& carry = Get<ActorCarryService>();
    soak::Progress progress = soak::Progress::Going;
    for (int step = 0; step < 20 && progress == soak::Progress::Going; ++step) {
        progress = purpose->Step(bot);
    }
    EXPECT_EQ(progress, soak::Progress::Done);
    EXPECT_FALSE(poster.IsConnected()) << "torn down";
    EXPECT_FALSE(carry.IsCarrying()) << "nobody left in the hand";
}

/// The club as it opens, with its crowd and its staff at their posts.
class SoakBotInTheCrowd : public PlayTest {
protected:
    SoakBotInTheCrowd() : PlayTest(InputMode::KeyboardAndMouse, Crowd::In) {}
};

// The DJ stands at his post in the narrow way behind his desk, and a walk to the spot behind him fell short now and
// then; two such walks gave the errand up, and on one evening it was never done. The mixer is in reach from the hall
// side of the desk too: from about the hall, one walk brings the bot there, and it works the buttons.
TEST_F(SoakBotInTheCrowd, ReachesTheDjDesksMixerInOneWalkAndWorksItsButtons) {
    const auto djDesk = [] {
        const auto kinds = soak::PurposeKinds();
        return std::ranges::find(kinds, "dj_desk", &soak::PurposeKind::name)->make();
    };
    player.Wait(3);
    for (const Vec3& start :
         {Vec3(7.0f, 0, -11.5f), Vec3(4.38f, 0, 3.84f), Vec3(1.39f, 0, 5.7f), Vec3(9.0f, 0, 2.0f)}) {
        player.PlaceAt(start);
        player.Wait(0.3f);
        RandomGenerator random(4);
        soak::Bot::Tally tally;
        soak::Bot bot(InputMode::KeyboardAndMouse, random, tally);
        const std::unique_ptr<soak::Purpose> purpose = djDesk();
        ASSERT_TRUE(purpose->Choose(bot));
        EXPECT_EQ(purpose->Step(bot), soak::Progress::Done)
            << fmt::format("from {:.2f}, at {:.2f}", start, player.Position());
    }
}

// A chair that a fight smashed, or a gadget put away, while the bot looked round for it: it gives up on it.
TEST_F(SoakBot, GivesUpLookingForAThingThatGoesWhileItLooks) {
    SceneObject& bottle = Spawn(R"({"prefab": "prefabs/props/bottles#beer", "position": [6.3, 0.05, -10.5]})");
    player.PlaceAt({7, 0, -11.2f});
    RandomGenerator random(3);
    soak::Bot::Tally tally;
    soak::Bot bot(InputMode::KeyboardAndMouse, random, tally);
    const Ref<SceneObject> thing(bottle);
    Tweens::DelayedCall(&bot, 0.25f, [thing] {
        if (thing) thing->Destroy();
    });
    EXPECT_FALSE(LookUntilFound(bot, thing));
    EXPECT_FALSE(thing);
}

// The lighter, thrown away, has rolled into the bowling lanes' pit under the pins' hood, where no eye finds it: the bot
// gives the poster up for it, and leaves the lighter alone while it lies there rather than setting off for it again.
TEST_F(SoakBot, LeavesALighterThatItCouldNotReachAloneWhileItLiesThere) {
    SceneObject& lighter = Player::Find("Props/Smoking/Lighter1");
    lighter.SetPosition({-0.48f, 0.03f, 15.52f});
    player.PlaceAt({-1.5f, 0, 14.5f});
    player.Wait(1);
    const auto burnPoster = [] {
        const auto kinds = soak::PurposeKinds();
        return std::ranges::find(kinds, "burn_poster", &soak::PurposeKind::name)->make();
    };
    RandomGenerator random(5);
    soak::Bot::Tally tally;
    soak::Bot bot(InputMode::Touch, random, tally);
    const std::unique_ptr<soak::Purpose> first = burnPoster();
    ASSERT_TRUE(first->Choose(bot));
    soak::Progress progress = soak::Progress::Going;
    for (int step = 0; step < 12 && progress == soak::Progress::Going; ++step) progress = first->Step(bot);
    EXPECT_EQ(progress, soak::Progress::GivenUp);
    EXPECT_FALSE(burnPoster()->Choose(bot)) << "it would go for the lighter in the pit again";

    // Back where it can be had, it is the bot's to take again.
    lighter.SetPosition({-13.4f, 0.5f, -6.98f});
    player.Wait(1);
    EXPECT_TRUE(burnPoster()->Choose(bot));
}

// Three guests stand in a row at the bar, with the one in the middle between the others and the counter, so that the
// way along the bar to the board is shut and the bot must go round them on the side of the hall.
TEST_F(SoakBot, GoesRoundGuestsStandingInItsWayToCashOut) {
    for (const Vec3& place : {Vec3(6.6f, 0, -3.6f), Vec3(5.9f, 0, -3.2f), Vec3(5.9f, 0, -4.1f)}) {
        Spawn(fmt::format(
            R"({{"prefab": "prefabs/actors/guests#sailor", "position": [{}, 0, {}], "rotation": [0, 90, 0]}})", place.x,
            place.z));
    }
    player.PlaceAt({6.6f, 0, -1.9f}, 180);
    player.Wait(1);
    RandomGenerator random(9);
    soak::Bot::Tally tally;
    soak::Bot bot(InputMode::KeyboardAndMouse, random, tally);
    EXPECT_EQ(bot.EndDay(Time::Real() + 60), soak::Ending::Evening);
    EXPECT_TRUE(bot.HasCashedOut());
}

// The money pack lies on the bar's counter between two stools, beyond the walkable ground, and a guest stands at the
// counter before it: the bot steps up between other stools from the hall, to where the pack is in reach and in sight,
// from wherever in the hall it sets out.
TEST_F(SoakBot, StepsUpBetweenTheStoolsToWhereItCanTakeTheMoneyPackOffTheCounter) {
    Spawn(R"({"prefab": "prefabs/actors/guests#sailor", "position": [6.0, 0, -2.15], "rotation": [0, 90, 0]})");
    const SceneObject& pack = Player::Find("Props/Hall/MoneyPack1");
    const ItemFinderService& finder = *Scenes::Services().Resolve<ItemFinderService>();
    for (const Vec3& start : {Vec3(6.4f, 0, -5.4f), Vec3(4.5f, 0, -5.0f), Vec3(3.0f, 0, -1.0f), Vec3(5.0f, 0, 1.5f)}) {
        player.PlaceAt(start);
        RandomGenerator random(3);
        soak::Bot::Tally tally;
        soak::Bot bot(InputMode::KeyboardAndMouse, random, tally);
        ASSERT_TRUE(WalkInReachOf(bot, pack)) << fmt::format("from {}", start);
        player.LookAt(pack);
        player.Wait(0.1f);
        const Ref<SceneObject> found = finder.LookAtObject();
        EXPECT_TRUE(found && found->IsChildOf(pack))
            << fmt::format("from {}, at {}: {}", start, player.Position(), found ? found->Path() : "nothing");
    }
}

// The lower row of the reward cases stands under the upper one: from close by, the upper case's floor hides what lies
// in a low one and the look at it finds what lies above. The bot stands back far enough to see in, and aims at what
// of the gadget shows: in the long guns' wide cases too, and in the south end's by the keep stand.
TEST_F(SoakBot, TakesAGadgetOutOfALowRewardCaseUnderAnother) {
    const ItemFinderService& finder = *Scenes::Services().Resolve<ItemFinderService>();
    for (const std::string_view name :
         {"Cases/Billiards/Reward", "Cases/Darts/Reward", "Cases/Boxing/Reward", "Cases/Shark/Reward"}) {
        SceneObject& gadget = Player::Find(name);
        for (const Vec3& start : {Vec3(6.0f, 0, -11.0f), Vec3(4.2f, 0, -12.6f)}) {
            player.PlaceAt(start);
            RandomGenerator random(3);
            soak::Bot::Tally tally;
            soak::Bot bot(InputMode::Touch, random, tally);
            ASSERT_TRUE(WalkInReachOf(bot, gadget)) << fmt::format("{} from {}", name, start);
            ASSERT_TRUE(LookUntilFound(bot, Ref(gadget)))
                << fmt::format("{} from {}, at {}: {}", name, start, player.Position(),
                               finder.LookAtObject() ? finder.LookAtObject()->Path() : "nothing");
        }
    }
}

// Stepped up to the counter between two stools, as it does for what lies there, with a guest come to stand right
// behind: the bot finds its way out to cash out, between the stools and past him.
TEST_F(SoakBot, GetsOutFromBetweenTheStoolsAtTheCounterWithSomebodyBehind) {
    player.PlaceAt({6.25f, 0, -2.15f}, 90);
    Spawn(R"({"prefab": "prefabs/actors/guests#sailor", "position": [5.6, 0, -2.15], "rotation": [0, 90, 0]})");
    player.Wait(1);
    RandomGenerator random(5);
    soak::Bot::Tally tally;
    soak::Bot bot(InputMode::KeyboardAndMouse, random, tally);
    EXPECT_EQ(bot.EndDay(Time::Real() + 60), soak::Ending::Evening);
    EXPECT_TRUE(bot.HasCashedOut());
    EXPECT_EQ(tally.stuck, 0);
}

// Come up to the drums' button from the hall, the bot can stop below the stage's lip, where its plate hides behind
// the stage's edge and no look fills it: it steps to where it sees the plate, and the game begins.
TEST_F(SoakBot, StepsUpToWhereItSeesTheDrumsPlateAndTheGameBegins) {
    player.PlaceAt({-4.08f, 0, 4.06f}, 35);
    player.Wait(0.5f);
    RandomGenerator random(1);
    soak::Bot::Tally tally;
    soak::Bot bot(InputMode::KeyboardAndMouse, random, tally);
    soak::SetPieceStart start("Stage/Drums/Button", "event_drums");
    const Ref<ScriptedEvent> drums = FindComponent<DrumsEvent>();
    std::optional<soak::Progress> starting = soak::Progress::Going;
    for (int step = 0; step < 12 && starting == soak::Progress::Going; ++step) starting = start.Begin(bot, drums);
    EXPECT_FALSE(starting) << "the drums did not begin";
    EXPECT_TRUE(drums->IsPlaying());
}

// With every purpose done but the till's key and waving from the stage, the bot takes up the one nearer where it
// stands, and carries it through though the evening ends a moment after it began.
TEST_F(SoakBot, TakesUpTheNearestPurposeNotYetDoneAndFinishesItAfterTheEvening) {
    struct Case {
        Vec3 start;
        std::string_view nearer;
        std::string_view further;
    };
    for (const auto& [start, nearer, further] :
         {Case{{6.0f, 0, -4.0f}, "till", "stage_wave"}, Case{{-1.0f, 0, 2.0f}, "stage_wave", "till"}}) {
        player.PlaceAt(start);
        player.Wait(0.5f);
        RandomGenerator random(2);
        soak::Bot::Tally tally = AllDoneBut({nearer, further});
        soak::Bot bot(InputMode::KeyboardAndMouse, random, tally);
        EXPECT_EQ(bot.PlayUntil(Time::Real() + 0.5, Time::Real() + 60), soak::Ending::Evening);
        EXPECT_EQ(tally.done[std::string(nearer)], 1) << nearer;
        EXPECT_FALSE(tally.done.contains(std::string(further)) || tally.givenUp.contains(std::string(further)))
            << nearer << " first";
    }
}

// With no bottle anywhere, the aquarium's throw finds nothing to take up, and no time passes while it looks: the bot
// gives it up rather than look again for ever.
TEST_F(SoakBot, GivesUpAPurposeThatFindsNothingToDoWithoutTimePassing) {
    for (const Ref<Breakable>& bottle : FindComponents<Breakable>()) bottle->Owner().SetActive(false);
    player.PlaceAt({-8.4f, 0, -2.4f});
    RandomGenerator random(2);
    soak::Bot::Tally tally = AllDoneBut({"aquarium"});
    soak::Bot bot(InputMode::KeyboardAndMouse, random, tally);
    EXPECT_EQ(bot.PlayUntil(Time::Real() + 0.5, Time::Real() + 60), soak::Ending::Evening);
    EXPECT_GT(tally.givenUp["aquarium"], 0);
    EXPECT_FALSE(tally.done.contains("aquarium"));
}

// Given up where the player stands, the aquarium's throw was still the nearest not yet done, and the bot took it up
// again at once, again and again, before it went across the club to the till: it now tries the till first.
TEST_F(SoakBot, TriesAnotherPurposeBeforeTheOneThatItHasJustGivenUp) {
    for (const Ref<Breakable>& bottle : FindComponents<Breakable>()) bottle->Owner().SetActive(false);
    player.PlaceAt({-8.4f, 0, -2.4f});
    RandomGenerator random(2);
    soak::Bot::Tally tally = AllDoneBut({"aquarium", "till"});
    soak::Bot bot(InputMode::KeyboardAndMouse, random, tally);
    EXPECT_EQ(bot.PlayUntil(Time::Real() + 0.5, Time::Real() + 60), soak::Ending::Evening);
    EXPECT_EQ(tally.givenUp["aquarium"], 1);
    EXPECT_EQ(tally.done["till"], 1);
}

// The owner's lever in the janitor's workbench opens every shelf for good, so that nothing is left behind glass to buy
// for the rest of the save: the shop is then used as a player who has every tool uses it, taking one off its shelf.
TEST_F(SoakBot, TakesAToolOffAnOpenShelfOnceTheOwnersLeverHasOpenedThemAll) {
    FindComponent<ToolItemUnlocker>()->OnChangeButtonState(true);
    player.PlaceAt({6, 0, -11.5f}, 180);
    player.Wait(0.5f);
    RandomGenerator random(3);
    soak::Bot::Tally tally = AllDoneBut({"shop"});
    soak::Bot bot(InputMode::KeyboardAndMouse, random, tally);
    EXPECT_EQ(bot.PlayUntil(Time::Real() + 0.5, Time::Real() + 60), soak::Ending::Evening);
    EXPECT_EQ(tally.done["shop"], 1);
    EXPECT_FALSE(tally.givenUp.contains("shop"));
    EXPECT_TRUE(Player::HeldItem()) << "no tool in the hand";
}

// A tag on show, in the janitor's room or on the restroom's wall: the bot walks up to it, brings the roller with Use on
// it and rolls it over, with keys and with fingers.
TEST_F(SoakBot, PaintsOverATagOnShowWithTheRollerThatUseOnItBrings) {
    struct Case {
        std::string_view tag;
        Vec3 start;
        InputMode mode;
    };
    for (const auto& [name, start, mode] :
         {Case{"Graffiti/JanitorRoom/Tag1", {6.5f, 0, -10.5f}, InputMode::KeyboardAndMouse},
          Case{"Graffiti/Restroom/Tag1", {-5.5f, 0, -5.0f}, InputMode::Touch}}) {
        SCOPED_TRACE(name);
        if (player.Mode() != mode) {
            Restart();
            player = Open(mode);
        }
        const Graffity& tag = *Player::Find(name).GetComponent<Graffity>();
        ASSERT_TRUE(tag.Owner().IsActive() && tag.IsInitialized() && !tag.FullyPainted()) << "on show";
        // The only one on show, for the bot to go for.
        for (const Ref<Graffity>& other : FindComponent<GraffityLogic>()->Graffities()) {
            if (other.Get() != &tag) other->Owner().SetActive(false);
        }
        player.PlaceAt(start);
        player.Wait(0.5f);
        RandomGenerator random(5);
        soak::Bot::Tally tally = AllDoneBut({"graffiti"});
        soak::Bot bot(mode, random, tally);
        EXPECT_EQ(bot.PlayUntil(Time::Real() + 0.5, Time::Real() + 90), soak::Ending::Evening);
        EXPECT_EQ(tally.done["graffiti"], 1);
        EXPECT_TRUE(tag.FullyPainted());
        EXPECT_EQ(Player::HeldType(), "PaintRoller");
    }
}

// Of the stack of three plates on the kitchen's counter only the top one shows: with the bottom one dirty, the
// crosshair on its middle found the plate lying on it, Use there brought no sponge, and the bot scrubbed at the stack
// until its patience ran out, two minutes. It goes for a dirty plate that shows instead.
TEST_F(SoakBot, ScrubsADirtyPlateThatShowsRatherThanOneAtTheBottomOfAStack) {
    DirtyPlatesManager& plates = *FindComponent<DirtyPlatesManager>();
    DirtyPlateController& bottom = *Player::Find("Props/Kitchen/Plate1").GetComponent<DirtyPlateController>();
    plates.MakeDirtyForTask(bottom);
    ASSERT_EQ(bottom.CurrentState(), DirtyPlateController::PlateState::Dirty);
    ExpectDoneWithoutGivingUp(player, "plates", {12.7f, 0, -5.65f}, 45, 90, 4);
    EXPECT_EQ(bottom.CurrentState(), DirtyPlateController::PlateState::Dirty) << "out of the sponge's reach";
}

// Theo, talking face to face with another guest, stood with the other's head between his and the bot: bottle after
// bottle met the wrong head or nothing, and the throw went on for its whole two minutes. Here panes stand round a
// guest's head: after a few bottles the bot leaves him and tries something else.
TEST_F(SoakBot, LeavesAGuestWhoseHeadItsBottlesCannotReachAfterAFew) {
    Actor& guest = StandingPunk(player);
    player.Wait(0.5f);
    const Vec3 head = soak::HeadOf(guest).Position();
    for (const Vec3& side : {Vec3(0.35f, 0, 0), Vec3(-0.35f, 0, 0), Vec3(0, 0, 0.35f), Vec3(0, 0, -0.35f)}) {
        const Vec3 at = head + side;
        const Vec3 size = side.x != 0 ? Vec3(0.05f, 0.9f, 0.75f) : Vec3(0.75f, 0.9f, 0.05f);
        Spawn(fmt::format(R"({{"position": [{}, {}, {}], "components": {{"BoxCollider": {{"size": [{}, {}, {}]}}}}}})",
                          at.x, at.y, at.z, size.x, size.y, size.z));
    }
    player.PlaceAt({-7.0f, 0, -1.6f}, 270);
    player.Wait(0.5f);
    RandomGenerator random(5);
    soak::Bot::Tally tally;
    soak::Bot bot(InputMode::KeyboardAndMouse, random, tally);
    const std::unique_ptr<soak::Purpose> purpose = PickingOn("throw", bot, guest);
    ASSERT_TRUE(purpose) << "picked on him";
    const double start = Time::Real();
    soak::Progress progress = soak::Progress::Going;
    while (progress == soak::Progress::Going && Time::Real() - start < 100) progress = purpose->Step(bot);
    EXPECT_EQ(progress, soak::Progress::GivenUp);
    EXPECT_LT(Time::Real() - start, 75) << "well before its patience ran out";
    EXPECT_FALSE(soak::IsKnockedOut(guest));
}

// A standing guest's hips and thighs stop the aim, but no body: with the crosshair on his hips the bot took him for
// found, and the dart fired there passed through him and on across the hall, eight times in a row, and the purpose was
// given up. It shoots once the crosshair is on what the dart meets, and the balloon is tied to him.
TEST_F(SoakBot, TiesABalloonToAStandingGuestWhoseHipsTheCrosshairIsOn) {
    Actor& guest = StandingPunk(player);
    SceneObject& gun = Player::Find("Props/Janitor/BalloonGun1");
    player.PlaceAt({9.9f, 0, gun.Position().z}, 90);
    player.LookAt(gun);
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([] { return !Get<IHeldItemProvider>().PickupInTransition(); }, 2));
    // Before him, where his arms hang clear of his hips.
    const Vec3 ahead = Flat(guest.MoveableTransform().Forward());
    player.PlaceAt(Feet(guest) + ahead * 2.9f);
    player.Wait(0.3f);
    RandomGenerator random(5);
    soak::Bot::Tally tally;
    soak::Bot bot(InputMode::KeyboardAndMouse, random, tally);
    const std::unique_ptr<soak::Purpose> purpose = PickingOn("balloon_gun", bot, guest);
    ASSERT_TRUE(purpose) << "picked on him, with the gun in the hand";
    const Ref<SceneObject> hips = guest.Owner().Find("Ragdoll/HipsBody");
    ASSERT_TRUE(hips);
    player.LookAt(hips->Position());
    player.Wait(0.1f);
    ASSERT_EQ(Player::Aimed(), hips) << "the crosshair on his hips";
    const double start = Time::Real();
    soak::Progress progress = soak::Progress::Going;
    while (progress == soak::Progress::Going && Time::Real() - start < 60) progress = purpose->Step(bot);
    EXPECT_EQ(progress, soak::Progress::Done);
}

// The bot fired its pistol into the floor between itself and one of the toughs, to have him draw his own; with a stain
// there, the use button brought the mop for it instead, the bot waited for a tough who had heard nothing, and gave him
// up. It fires into bare floor, and takes his pistol once he shoots back.
TEST_F(SoakBotInTheCrowd, FiresIntoBareFloorBesideAStainToHaveAToughDrawHisPistol) {
    player.Wait(1);
    Actor& howard = Guest("Howard");
    for (const Ref<ActorPersonality>& personality : FindComponents<ActorPersonality>()) {
        if (personality->ActorCharacter() == ActorCharacter::BraveWithWeapon &&
            &personality->Owner() != &howard.Owner())
            personality->Owner().SetActive(false);
    }
    player.PlaceAt({9.8f, 0, -11.44f}, 90);
    player.LookAt("Props/Janitor/Pistol1");
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([] { return !Get<IHeldItemProvider>().PickupInTransition(); }, 2));
    const Vec3 feet = Feet(howard);
    player.PlaceAt(feet + Vec3(2, 0, 0), 270);
    player.Wait(0.2f);
    // A stain on the floor halfway between them, where the bot aims first.
    const Ref<Dirt> stain = FindComponents<Dirt>(Inactive::Include).at(0);
    stain->SetShown(true);
    stain->Owner().SetPosition(feet + Vec3(1, -0.004f, 0));
    player.LookAt(feet + Vec3(1, 0, 0));
    player.Wait(0.1f);
    ASSERT_TRUE(Get<ItemFinderService>().LookAtObject() &&
                Get<ItemFinderService>().LookAtObject()->IsChildOf(stain->Owner()))
        << "the stain under the crosshair";
    RandomGenerator random(5);
    soak::Bot::Tally tally;
    soak::Bot bot(InputMode::KeyboardAndMouse, random, tally);
    const std::unique_ptr<soak::Purpose> purpose = PurposeNamed("disarm");
    ASSERT_TRUE(purpose->Choose(bot));
    const double start = Time::Real();
    soak::Progress progress = soak::Progress::Going;
    while (progress == soak::Progress::Going && Time::Real() - start < 40) progress = purpose->Step(bot);
    EXPECT_EQ(progress, soak::Progress::Done);
}

// A gun of the janitor's and the purpose that fires it at somebody.
struct Gun {
    std::string_view purpose;
    std::string_view path;
};
void PrintTo(const Gun& gun, std::ostream* out) { *out << gun.purpose; }

class SoakBotShooting : public PlayTest, public testing::WithParamInterface<Gun> {
protected:
    SoakBotShooting() : PlayTest(InputMode::KeyboardAndMouse) {}
};

// Walled in up to the neck, the guest shows the gun nothing but the walls: the bot walks nearer and looks again, firing
// nothing, and counted every such step as a shot, so that it gave him up after a few steps in which it had not fired
// once. Only the shots that it fires count: once the walls are gone it shoots him.
TEST_P(SoakBotShooting, CountsOnlyTheShotsThatItFiresAtAGuestWhoIsHiddenForAWhile) {
    Actor& guest = StandingPunk(player);
    player.Wait(0.5f);
    std::vector<Ref<SceneObject>> walls;
    const Vec3 head = soak::HeadOf(guest).Position();
    for (const Vec3& side : {Vec3(0.35f, 0, 0), Vec3(-0.35f, 0, 0), Vec3(0, 0, 0.35f), Vec3(0, 0, -0.35f)}) {
        const Vec3 at = head + side;
        const Vec3 size = side.x != 0 ? Vec3(0.05f, 0.9f, 0.75f) : Vec3(0.75f, 0.9f, 0.05f);
        walls.emplace_back(&Spawn(
            fmt::format(R"({{"position": [{}, {}, {}], "components": {{"BoxCollider": {{"size": [{}, {}, {}]}}}}}})",
                        at.x, at.y, at.z, size.x, size.y, size.z)));
    }
    RandomGenerator random(5);
    soak::Bot::Tally tally;
    soak::Bot bot(InputMode::KeyboardAndMouse, random, tally);
    ASSERT_NO_FATAL_FAILURE(TakeUp(bot, GetParam().path));
    player.PlaceAt({-7.0f, 0, -1.6f}, 270);
    player.Wait(0.3f);
    const std::unique_ptr<soak::Purpose> purpose = PickingOn(GetParam().purpose, bot, guest);
    ASSERT_TRUE(purpose) << "picked on him, with the gun in the hand";
    for (int step = 0; step < 12; ++step) {
        ASSERT_EQ(purpose->Step(bot), soak::Progress::Going) << "step " << step << ", with nothing fired yet";
    }
    for (const Ref<SceneObject>& wall : walls) wall->Destroy();
    const double start = Time::Real();
    soak::Progress progress = soak::Progress::Going;
    while (progress == soak::Progress::Going && Time::Real() - start < 40) progress = purpose->Step(bot);
    EXPECT_EQ(progress, soak::Progress::Done);
}

INSTANTIATE_TEST_SUITE_P(, SoakBotShooting,
                         testing::Values(Gun{"guns", "Props/Janitor/Pistol1"},
                                         Gun{"suction_pistol", "Props/Janitor/SuctionPistol1"}),
                         [](const testing::TestParamInfo<Gun>& info) { return std::string(info.param.purpose); });

// A guest stood by the hall's west booth, a metre from the bot in the restroom but behind its wall, where no walkable
// ground comes near him: the walk to him ended in the restroom, and the freeze ray's beam was held on the wall five
// times before the bot gave it up. It picks somebody whom a walk brings it in sight of.
TEST_F(SoakBot, PicksNobodyBehindTheWallWhomNoWalkBringsInSight) {
    Actor& behind = StandingPunk(player);
    ASSERT_TRUE(PutAt(behind, {-7.1f, 0, -7.45f}, Quat()));
    player.PlaceAt({-6.89f, 0, -8.53f}, 300);
    player.Wait(0.5f);
    RandomGenerator random(5);
    soak::Bot::Tally tally;
    soak::Bot bot(InputMode::KeyboardAndMouse, random, tally);
    EXPECT_FALSE(PickingOn("punch", bot, behind)) << "in twenty draws";
    EXPECT_TRUE(PickingOn("punch", bot, StandingPunk(player))) << "one in the hall";
}

// A dart that misses slides on over the floor, across the hall, and called back it comes home at a metre a second:
// the bot waited eight seconds for it and gave the purpose up with the dart still on its way. It waits for as long as
// the dart is coming.
TEST_F(SoakBot, WaitsForTheSuctionDartToComeHomeFromAcrossTheHall) {
    Actor& guest = StandingPunk(player);
    RandomGenerator random(5);
    soak::Bot::Tally tally;
    soak::Bot bot(InputMode::KeyboardAndMouse, random, tally);
    const Ref<SuckPistoll> pistol = Player::Find("Props/Janitor/SuctionPistol1").GetComponent<SuckPistoll>();
    ASSERT_NO_FATAL_FAILURE(TakeUp(bot, "Props/Janitor/SuctionPistol1"));
    // Fired down the hall, at nobody.
    player.PlaceAt({-7.0f, 0, -1.6f}, 90);
    player.LookAt(player.EyePosition() + Vec3(10, 0, 0));
    player.Wait(0.2f);
    player.Press(Verb::Use);
    player.Wait(3);
    ASSERT_GT(Distance(pistol->Bullet()->Owner().Position(), player.EyePosition()), 10) << "across the hall";
    const std::unique_ptr<soak::Purpose> purpose = PickingOn("suction_pistol", bot, guest);
    ASSERT_TRUE(purpose) << "picked on him, with the pistol in the hand";
    const double start = Time::Real();
    soak::Progress progress = soak::Progress::Going;
    while (progress == soak::Progress::Going && Time::Real() - start < 40) progress = purpose->Step(bot);
    EXPECT_EQ(progress, soak::Progress::Done);
    EXPECT_TRUE(pistol->IsLoaded());
}

// The question whether the player likes the club stops the game, as a pay card does; the bot puts it off and plays on,
// with keys and with fingers, rather than walk on the spot in a stopped club.
TEST_F(SoakBot, PutsOffTheQuestionWhetherThePlayerLikesTheClubAndPlaysOn) {
    for (const uint64_t seed : {1, 2}) {
        FindComponent<RateUsCanvas>()->Show();
        ASSERT_TRUE(player.WaitUntil([] { return Time::Scale() == 0; }, 2)) << "the question did not stop the game";
        RandomGenerator random(seed);
        soak::Bot::Tally tally;
        soak::Bot bot(seed % 2 ? InputMode::KeyboardAndMouse : InputMode::Touch, random, tally);
        EXPECT_EQ(bot.PlayUntil(Time::Real() + 4), soak::Ending::Evening);
        EXPECT_FALSE(Player::Find("Quests/RateUs/Dialog").IsActive()) << seed;
        EXPECT_EQ(Time::Scale(), 1) << seed;
    }
}

// Going up onto the stage, the player comes near the microphone, which asks its question the first time of the evening.
// Its card lies where the look finger goes down, so that with fingers the view did not turn to the hall, and the bot
// walked on up to the back of the stage rather than wave. It answers it, as a player does, and waves.
TEST_F(SoakBot, AnswersTheMicrophonesQuestionOnTheStageAndWaves) {
    player.PlaceAt({0, 0, 2.9f});
    player.Wait(0.5f);
    RandomGenerator random(4);
    soak::Bot::Tally tally;
    for (const soak::PurposeKind& kind : soak::PurposeKinds()) {
        if (kind.name != "stage_wave") tally.done[kind.name] = 1;
    }
    soak::Bot bot(InputMode::Touch, random, tally);
    EXPECT_EQ(bot.PlayUntil(Time::Real() + 0.5, Time::Real() + 60), soak::Ending::Evening);
    EXPECT_EQ(tally.done["stage_wave"], 1);
    EXPECT_FALSE(tally.givenUp.contains("stage_wave"));
    EXPECT_FALSE(Player::Find("Stage/Microphone/Permission").GetComponent<CanvasGroup>()->BlocksRaycasts())
        << "the microphone is still asking";
}

// The booth's game never asks for the desk's PLAY, STOP and NEXT, which work in it all the same: the bot tries them now
// and then while nothing is asked, with keys and mouse and with fingers, counts each tap that the desk answered, and
// puts the music on again before it leaves.
TEST_F(SoakBot, TriesTheDesksButtonsInTheBoothGameAndLeavesTheMusicOn) {
    int pressed = 0;
    for (const std::string_view button : {"Play", "Stop", "Next"}) {
        Player::Find(fmt::format("Stage/DjDesk/Mixer/{}", button))
            .GetComponent<DjPressButton>()
            ->OnInteracted.Add([&](DjControlType, float) { ++pressed; });
    }
    const DJDesk& desk = *FindComponent<DJDesk>();
    const Ref<DjBoothEvent> booth = FindComponent<DjBoothEvent>();
    soak::Bot::Tally tally = AllDoneBut({"dj_game"});
    for (const uint64_t seed : {1, 2}) {
        player.PlaceAt({7.3f, 0, 3.6f}, 0);
        player.Wait(0.5f);
        tally.done.erase("dj_game");
        RandomGenerator random(seed);
        soak::Bot bot(seed % 2 ? InputMode::KeyboardAndMouse : InputMode::Touch, random, tally);
        EXPECT_EQ(bot.PlayUntil(Time::Real() + 0.5, Time::Real() + 120), soak::Ending::Evening);
        EXPECT_EQ(tally.done["dj_game"], 1) << seed;
        EXPECT_FALSE(booth->IsPlaying()) << seed;
        EXPECT_TRUE(desk.IsPlaying()) << "the music was left off, seed " << seed;
    }
    EXPECT_GT(tally.djButtons, 1);
    EXPECT_EQ(tally.djButtons, pressed) << "a tap that the desk did not answer, or one not counted";
}

// Where the walk to the VIP room's candelabrum leaves the bot, beside the bar cabinet, the middle cup stands behind the
// west cup's candle: looked at by its middle, it showed the candlestick in the hand, and the grab that was to set the
// middle candle back let the candle fall and took the candlestick, which the bot then carried off and threw away. It
// moves the crosshair over the cup until the hand shows the cup, and every candle goes back where it was.
TEST_F(SoakBot, SetsEachCandleBackInTheCandelabrumAndLeavesItStanding) {
    const SceneObject& holder = Player::Find("Props/Vip/Candlestick1");
    const Vec3 stands = holder.Position();
    const soak::PurposeKind& kind = *std::ranges::find(soak::PurposeKinds(), "candlestick", &soak::PurposeKind::name);
    for (const Vec3& start : {Vec3{14.72f, 0, 3.87f}, Vec3{14.8f, 0, 4.3f}}) {
        player.PlaceAt(start);
        player.Wait(0.5f);
        RandomGenerator random(4);
        soak::Bot::Tally tally;
        soak::Bot bot(InputMode::KeyboardAndMouse, random, tally);
        for (int round = 0; round < 3; ++round) {
            const std::unique_ptr<soak::Purpose> purpose = kind.make();
            ASSERT_TRUE(purpose->Choose(bot));
            soak::Progress progress = soak::Progress::Going;
            for (int step = 0; step < 12 && progress == soak::Progress::Going; ++step) progress = purpose->Step(bot);
            EXPECT_EQ(progress, soak::Progress::Done) << "try " << round << " from " << start.x << ", " << start.z;
        }
        EXPECT_LT(Distance(holder.Position(), stands), 0.05f) << "the candlestick was taken off the cabinet";
        for (const Ref<SocketBase>& cup : holder.GetComponentsInChildren<SocketBase>())
            EXPECT_TRUE(cup->GetFirst()) << cup->Owner().Path() << " was left empty";
    }
}

// Taken up while it held the mop, the candlestick purpose aimed at a candle for as long as its patience lasted: with
// something in the hand, the crosshair on a candle shows the candlestick, never the cup. It lets go of it first.
TEST_F(SoakBot, PutsDownWhatItHoldsBeforeTakingACandleOutOfTheCandelabrum) {
    SceneObject& bottle = Spawn(R"({"prefab": "prefabs/props/bottles#beer", "position": [13.9, 0.05, 3.9]})");
    player.PlaceAt({13.4f, 0, 3.9f}, 90);
    player.Wait(0.5f);
    player.LookAt(bottle);
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([&] { return bottle.GetComponent<Pickup>()->CheckIsGrabbed(); }, 1.5f));
    const soak::PurposeKind& kind = *std::ranges::find(soak::PurposeKinds(), "candlestick", &soak::PurposeKind::name);
    RandomGenerator random(4);
    soak::Bot::Tally tally;
    soak::Bot bot(InputMode::KeyboardAndMouse, random, tally);
    const std::unique_ptr<soak::Purpose> purpose = kind.make();
    ASSERT_TRUE(purpose->Choose(bot));
    soak::Progress progress = soak::Progress::Going;
    for (int step = 0; step < 12 && progress == soak::Progress::Going; ++step) progress = purpose->Step(bot);
    EXPECT_EQ(progress, soak::Progress::Done);
    EXPECT_FALSE(bottle.GetComponent<Pickup>()->CheckIsGrabbed());
}

// The house's player comes to a game as soon as the player takes a cue, strikes from the spot by the table nearest the
// cue ball, and stands there until the player has struck: with the cue ball on its spot at the south end, that was
// where the bot meant to stand, behind it, and its walk there found him standing in it, twice, and gave the cue up.
// Here he has struck from there, and the ball has come back to its spot. The bot strokes from a side left free.
TEST_F(SoakBot, StrokesTheCueBallFromASideOfTheTableThatTheHousesPlayerLeavesFree) {
    Actor& mick = Guest("Actors/Billiardist/Mick");
    const Vec3 hisSpot = Player::Find("Actors/Billiardist/Spots/Hit5").Position();
    ASSERT_TRUE(PutAt(mick, hisSpot, Quat()));
    Get<MainBilliardBall>().SetLastHitByPlayer(false);
    ExpectDoneWithoutGivingUp(player, "billiards", {-3.5f, 0, 8.9f}, 90);
}

// A cue lies on the floor where somebody let it go, its butt towards the bot, whose walk up to it kicks it along: the
// grab aimed where the cue's middle had been before the walk, found nothing there, and gave it up. The bot looks over
// what shows of the cue where it lies now until the hand has it.
TEST_F(SoakBot, TakesUpACueThatItsWalkKickedAlongTheFloor) {
    float z = 9.0f;
    for (const Ref<BilliardCue>& cue : Get<BilliardLogic>().Cues()) {
        cue->Owner().SetPosition({-1.0f, 0.03f, z += 0.8f});
        cue->Owner().SetRotation(Euler(0, 180, 0));
    }
    player.Wait(1);
    ExpectDoneWithoutGivingUp(player, "billiards", {-4.5f, 0, 10.2f}, 90);
}

// The cue ball gone down a pocket stays there until the table is racked again, and there was nothing left for the
// bot to stroke. It strikes an object ball instead.
TEST_F(SoakBot, StrikesAnObjectBallWhileTheCueBallLiesInAPocket) {
    BilliardBall& cueBall = *Get<MainBilliardBall>().Ball();
    cueBall.Owner().SetPosition({-4.71f, 0.81f, 10.45f});
    player.Wait(1);
    ASSERT_FALSE(cueBall.IsUseableForActor()) << "down the south-west pocket";
    ExpectDoneWithoutGivingUp(player, "billiards", {-1.5f, 0, 10.5f}, 90);
    const auto& balls = Get<BilliardLogic>().ScoreableBalls();
    EXPECT_TRUE(std::ranges::any_of(balls, [](const Ref<BilliardBall>& ball) {
        return FlatDistance(ball->Owner().Position(), ball->StartPosition()) > 0.05f;
    })) << "the rack broken";
}

// Knocked off a table, a dirty plate lay face down on the floor by the bot, which scrubbed the plate's back with the
// sponge for two minutes and gave it up. A plate whose food lies against the floor is none to scrub: it goes for one
// that shows its food.
TEST_F(SoakBot, LeavesADirtyPlateLyingFaceDownForOneThatShowsItsFood) {
    DirtyPlatesManager& plates = Get<DirtyPlatesManager>();
    DirtyPlateController& fallen = *Player::Find("Props/Hall/Plate1").GetComponent<DirtyPlateController>();
    DirtyPlateController& onTable = *Player::Find("Props/Hall/Plate2").GetComponent<DirtyPlateController>();
    plates.MakeDirtyForTask(fallen);
    plates.MakeDirtyForTask(onTable);
    fallen.Owner().SetPosition({-4.57f, 0.02f, -2.15f});
    fallen.Owner().SetRotation(Euler(180, 0, 0));
    ExpectDoneWithoutGivingUp(player, "plates", {-4.58f, 0, -2.6f}, 60);
    EXPECT_EQ(onTable.CurrentState(), DirtyPlateController::PlateState::Clean);
}

// Sent to wash a plate in the dishwasher, the bot threw it at the basket, where it broke. It carries it up to the
// machine's front and lets it go over the basket, as a player lays one in, and the wash leaves it there clean.
TEST_F(SoakBot, LaysADirtyPlateInTheDishwasherAndWashesItThere) {
    DirtyPlatesManager& plates = Get<DirtyPlatesManager>();
    // The one by the dishwasher is the only dirty plate in the club.
    for (const Ref<DirtyPlateController>& plate : plates.AllPlates()) {
        if (plate && plate->CurrentState() == DirtyPlateController::PlateState::Dirty) plate->Owner().SetActive(false);
    }
    DirtyPlateController& plate = *Player::Find("Props/Kitchen/Plate3").GetComponent<DirtyPlateController>();
    plates.MakeDirtyForTask(plate);
    ASSERT_EQ(plate.CurrentState(), DirtyPlateController::PlateState::Dirty);
    // Seed 4 draws the dishwasher for it.
    ExpectDoneWithoutGivingUp(player, "plates", {12.3f, 0, -4.6f}, 60, 90, 4);
    EXPECT_EQ(plate.CurrentState(), DirtyPlateController::PlateState::Clean);
    const Dishwasher& dishwasher = Get<Dishwasher>();
    EXPECT_TRUE(std::ranges::count(dishwasher.GetDishWasherContainer()->Pickups(), plate.GetComponent<Pickup>()))
        << "washed in the basket, where it lies";
}

/// The vape alone left to draw on, lying on the smoking room's floor.
SceneObject& VapeOnTheFloor(Vec3 at) {
    for (const Ref<HookahTube>& tube : FindComponents<HookahTube>())
        tube->GetComponent<Pickup>()->SetIsGrabbable(false);
    SceneObject& vape = Player::Find("Props/Smoking/Vape1");
    vape.GetComponent<Pickup>()->SetIsGrabbable(true);
    vape.SetPosition(at);
    return vape;
}

// The vape lay on the floor beside a beer standing between it and the bot: with the crosshair on the vape's middle the
// hand found the beer, the grab took it, and the bot gave the vape up. It moves the crosshair over what shows of the
// vape until the hand has it.
TEST_F(SoakBot, TakesUpTheVapeRatherThanTheBeerStandingBesideIt) {
    VapeOnTheFloor({-11.0f, 0.0f, -6.4f});
    Spawn(R"({"prefab": "prefabs/props/bottles#beer", "position": [-10.93, 0.0, -6.42]})");
    ExpectDoneWithoutGivingUp(player, "hookah", {-10.2f, 0, -6.6f}, 40);
}

// Taken up off a stain, the vape left the crosshair on the stain, and use held there brought the mop in its place:
// the bot drew on nothing and gave it up. It looks up from the floor to draw on it, as it does to drink.
TEST_F(SoakBot, LooksUpFromTheStainWhereTheVapeLayToDrawOnIt) {
    const Vec3 at{-11.0f, 0.0f, -6.4f};
    VapeOnTheFloor(at);
    const Ref<Dirt> stain = FindComponents<Dirt>(Inactive::Include).at(0);
    stain->SetShown(true);
    // On the smoking room's floor, 2 cm below the hall's.
    stain->Owner().SetPosition(Flat(at) + Vec3(0, -0.022f, 0));
    ExpectDoneWithoutGivingUp(player, "hookah", {-10.2f, 0, -6.6f}, 40);
}

// The chocolate on the back of the hall's west booth shows only from the booth's west end, a little further off than
// the other booths' backs: finding no spot nearer, the bot walked to the floor nearest to it, in the restroom behind
// the wall, and looked for it through the wall until it gave it up. It steps up to the booth's end and scrapes it off.
TEST_F(SoakBot, ScrapesTheChocolateOffTheBoothsBackFromTheHallNotThroughTheWall) {
    const Ref<ScrapperCleanblesManager> manager = FindComponent<ScrapperCleanblesManager>();
    const ScrapperCleanablesContainer* patch = nullptr;
    for (const Ref<ScrapperCleanablesLogic>& owner :
         {manager->GumCleanablesLogic(), manager->ChocolateCleanablesLogic()}) {
        for (const Ref<ScrapperCleanablesContainer>& each : owner->ScContainers()) {
            if (each->Owner().Name() == "BoothWest") {
                patch = each.Get();
                each->Owner().SetActive(true);
            } else {
                each->Owner().SetActive(false);
            }
        }
    }
    ASSERT_TRUE(patch);
    ASSERT_FALSE(patch->IsFullyDisconnected());
    ExpectDoneWithoutGivingUp(player, "gum", {-7.1f, 0, -4.3f}, 60);
    EXPECT_TRUE(patch->IsFullyDisconnected());
}

// The pipe's tube that falls out as the club opens lies by the restroom's bucket: the crosshair on the tube's middle
// found the bucket's handle, the grab took the bucket, and the bot gave the pipe up with the bucket in the hand. It
// moves the crosshair over the tube until the hand would take it, and fits it.
TEST_F(SoakBot, TakesThePipesLooseTubeRatherThanTheBucketBesideIt) {
    const Ref<ToiletWaterSystem> pipe = FindComponent<ToiletWaterSystem>();
    RefitThePipe();
    player.Wait(0.2f);
    // The last joint, by the bucket, loses its tube, which lies on the floor beside the bucket.
    const Vec3 byTheBucket{-3.2f, 0.04f, -12.2f};
    const TubeSocket* last = nullptr;
    for (const TubeSocket& joint : pipe->TubeSockets()) {
        if (!last || FlatDistance(joint.socket->Owner().Position(), byTheBucket) <
                         FlatDistance(last->socket->Owner().Position(), byTheBucket))
            last = &joint;
    }
    ASSERT_TRUE(last);
    Ref<Socketable> tube;
    for (const Ref<ToiletTube>& each : FindComponents<ToiletTube>()) {
        if (last->socket->Holds(*each->GetSocketable())) tube = each->GetSocketable();
    }
    ASSERT_TRUE(tube);
    last->socket->ForceUnattach(*tube);
    tube->Owner().SetPosition(byTheBucket);
    Player::Find("Props/Restroom/Bucket1").SetPosition({-3.5f, -0.02f, -12.15f});
    player.Wait(1);
    ASSERT_EQ(pipe->WaterfallSocket(), last) << "it pours";
    ExpectDoneWithoutGivingUp(player, "pipe", {-5.5f, 0, -11.0f}, 40);
    EXPECT_FALSE(pipe->WaterfallSocket());
}

// The beer lying on the stage: taken up there, use held on the stage waves it at the hall rather than drinking it, and
// the bot gave it up after seven seconds of waving. It steps off first, as a player who means to drink does.
TEST_F(SoakBot, StepsOffTheStageToDrinkABeerTakenUpThere) {
    SceneObject& beer = Player::Find("Props/Hall/Beer6");
    for (const Ref<Food>& food : FindComponents<Food>()) {
        if (&food->Owner() != &beer) food->Owner().SetActive(false);
    }
    for (const Ref<BottleAdapter>& bottle : FindComponents<BottleAdapter>()) {
        if (&bottle->Owner() != &beer) bottle->Owner().SetActive(false);
    }
    ExpectDoneWithoutGivingUp(player, "eat", {-0.5f, 0, 3.0f}, 30);
    EXPECT_FALSE(beer.GetComponent<BottleAdapter>()->CanConsume()) << "drunk";
}

// Sent to wash with the mop still in the hand from a stain, the bot threw the mop and held use at once, while the mop
// was still leaving the hand: the mop took the press, the hand stayed dry, and the basin was given up. It waits until
// the hand is empty, as a player sees it go, and washes.
TEST_F(SoakBot, WashesTheHandOnceTheMopThatItHeldHasLeftIt) {
    RefitThePipe();
    const PickupTypes mop = PickupTypes::Named("Mop");
    ASSERT_TRUE(Get<ToolPickupService>().Pickup(std::span(&mop, 1)));
    // The far basin, a few steps off.
    Player::Find("Club/Restroom/Sink2").SetActive(false);
    Player::Find("Club/Restroom/Sink3").SetActive(false);
    player.Wait(0.5f);
    ExpectDoneWithoutGivingUp(player, "wash_hands", {-8.7f, 0, -10.4f}, 30);
}

// Taken up from a table, a bottle leaves the crosshair on the table, and use held there drinks only if nothing there
// has a use of its own: with crumbs under it, the hand vacuum came into the hand in place of the bottle, and the bot
// gave it up. Here a stain lies under the bottle, whose use brings the mop. The bot looks up from it to drink.
TEST_F(SoakBot, LooksUpFromTheStainWhereABottleLayToDrinkIt) {
    for (const Ref<Food>& food : FindComponents<Food>()) food->Owner().SetActive(false);
    for (const Ref<BottleAdapter>& bottle : FindComponents<BottleAdapter>()) bottle->Owner().SetActive(false);
    const Vec3 at{-4.5f, 0, -2.0f};
    const Ref<Dirt> stain = FindComponents<Dirt>(Inactive::Include).at(0);
    stain->SetShown(true);
    stain->Owner().SetPosition(at + Vec3(0, -0.004f, 0));
    SceneObject& beer =
        Spawn(fmt::format(R"({{"prefab": "prefabs/props/bottles#beer", "position": [{}, 0.05, {}]}})", at.x, at.z));
    ExpectDoneWithoutGivingUp(player, "eat", at + Vec3(2, 0, 0), 30);
    EXPECT_FALSE(beer.GetComponent<BottleAdapter>()->CanConsume()) << "drunk";
}

// Litter lies among bottles and other litter: with the crosshair on the wrapper's middle, the hand found the beer lying
// against it, the grab took the beer, and the bot gave the litter up. It moves the crosshair over what shows of the
// wrapper, stepping round the beer if need be, and bins it.
TEST_F(SoakBot, TakesUpTheWrapperRatherThanTheBeerLyingAgainstIt) {
    const Ref<PickupPoolingItem> wrapper = Get<PickupPooling>().TryGet(PickupTypes::Named("DroppedWrapper"));
    ASSERT_TRUE(wrapper);
    wrapper->Owner().SetPosition({-6.7f, 0.02f, -1.8f});
    Get<TrashThrowSystem>().RegisterDroppedTrash(*wrapper);
    Spawn(R"({"prefab": "prefabs/props/bottles#beer", "position": [-6.58, 0.05, -1.8], "rotation": [0, 0, 90]})");
    ExpectDoneWithoutGivingUp(player, "trash", {-4.5f, 0, -1.8f}, 60);
    EXPECT_FALSE(wrapper->GetPickup()->IsGrabbable()) << "in the bin";
}

// The chairs of the hall's lounge were the nearest things that break, and the bot took one up for the aquarium; a
// chair is swung, not thrown, and it stayed in the hand, and the purpose was given up. A bottle it takes is a bottle.
TEST_F(SoakBot, ThrowsABottleIntoTheAquariumRatherThanTheChairBesideIt) {
    SceneObject& beer = Player::Find("Props/Hall/Beer6");
    for (const Ref<Breakable>& breakable : FindComponents<Breakable>()) {
        if (&breakable->Owner() != &beer && !breakable->GetComponent<Chair>()) breakable->Owner().SetActive(false);
    }
    ExpectDoneWithoutGivingUp(player, "aquarium", {-5.6f, 0, -3.5f}, 60);
}

// A bottle that misses the water, on the glass or broken on the way, was the end of it: the bot gave the aquarium up
// after one throw. It takes another and throws again.
TEST_F(SoakBot, ThrowsAnotherBottleIntoTheAquariumAfterOneThatMissed) {
    // Across the way over the glass, for the first throw only.
    SceneObject& board =
        Spawn(R"({"position": [-9.2, 2.5, -2.4], "components": {"BoxCollider": {"size": [0.1, 0.8, 1.5]}}})");
    SceneObject& beer = Spawn(R"({"prefab": "prefabs/props/bottles#beer", "position": [-8.0, 0.05, -2.4]})");
    player.PlaceAt({-8.4f, 0, -2.4f}, 270);
    player.Wait(0.5f);
    RandomGenerator random(5);
    soak::Bot::Tally tally;
    soak::Bot bot(InputMode::KeyboardAndMouse, random, tally);
    const std::unique_ptr<soak::Purpose> purpose = PurposeNamed("aquarium");
    ASSERT_TRUE(purpose->Choose(bot));
    EXPECT_EQ(purpose->Step(bot), soak::Progress::Going);
    ASSERT_FALSE(beer.GetComponent<Pickup>()->IsInHand()) << "thrown";
    ASSERT_FALSE(FindComponent<AquariumZone>()->Contains(*beer.GetComponent<DistanceCheckAgent>())) << "and it missed";
    board.Destroy();
    const double start = Time::Real();
    soak::Progress progress = soak::Progress::Going;
    while (progress == soak::Progress::Going && Time::Real() - start < 40) progress = purpose->Step(bot);
    EXPECT_EQ(progress, soak::Progress::Done);
}

// The shark comes by the hatch on its round, which now and then keeps it away for more than half a minute: after a
// bite it swam off for some forty seconds, and the bot, which waited thirty for the next, gave the hand up. It waits a
// minute and a half for it, as it does for the shark to nose up to the hatch to be hauled out.
TEST_F(SoakBot, HoldsTheHandInTheHatchUntilTheSharksRoundBringsItBack) {
    player.PlaceAt({-11.0f, 0, 2.6f});
    player.Wait(0.5f);
    RandomGenerator random(5);
    soak::Bot::Tally tally;
    soak::Bot bot(InputMode::KeyboardAndMouse, random, tally);
    for (int bite = 0; bite < 2; ++bite) {
        const std::unique_ptr<soak::Purpose> purpose = PurposeNamed("shark");
        ASSERT_TRUE(purpose->Choose(bot));
        const double start = Time::Real();
        soak::Progress progress = soak::Progress::Going;
        while (progress == soak::Progress::Going && Time::Real() - start < 100) progress = purpose->Step(bot);
        EXPECT_EQ(progress, soak::Progress::Done) << "bite " << bite;
    }
}

// The bot counted the waitress done once the drink that it grabbed at had left her tray, whether or not the hand had
// it: a drink that she set down on a guest's table meanwhile counted as taken. Only a drink in its own hand counts.
// Here nothing on the tray can be taken, and the front drink leaves it as the grab is pressed.
TEST_F(SoakBotInTheCrowd, CountsTheWaitressDoneOnlyWithADrinkFromHerTrayInTheHand) {
    Actor& waitress = Guest("Waitress");
    player.PlaceAt({5.6f, 0, 0.4f});
    ASSERT_TRUE(player.WaitUntil([&] { return Machine(waitress).IsState(ActorStates::GarconFromBarmen); }, 120))
        << "she comes out of the bar";
    const Ref<ServTray> tray = FindComponent<ServTray>();
    ASSERT_TRUE(tray && !tray->ServItems().empty());
    tray->GetComponent<Pickup>()->SetIsGrabbable(false);
    for (const Ref<IServable>& drink : tray->ServItems())
        drink->Transform().GetComponent<Pickup>()->SetIsGrabbable(false);
    bool left = false;
    Get<IPlayerInputFacade>().GrabPressed.Add([&] {
        if (std::exchange(left, true) || tray->ServItems().empty()) return;
        tray->ServItems().front()->UnServ();
    });
    RandomGenerator random(5);
    soak::Bot::Tally tally;
    soak::Bot bot(InputMode::KeyboardAndMouse, random, tally);
    const std::unique_ptr<soak::Purpose> purpose = PurposeNamed("waitress");
    ASSERT_TRUE(purpose->Choose(bot));
    const double start = Time::Real();
    soak::Progress progress = soak::Progress::Going;
    while (progress == soak::Progress::Going && !left && Time::Real() - start < 30) progress = purpose->Step(bot);
    ASSERT_TRUE(left) << "the bot grabbed at the tray";
    EXPECT_NE(progress, soak::Progress::Done) << "with no drink in the hand";
}

}  // namespace
}  // namespace fernwick::test

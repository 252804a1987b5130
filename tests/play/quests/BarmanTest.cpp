#include <fstream>

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Files.h"
#include "engine/render/pipeline/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/actors/body/carry/ActorCarryService.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/sockets/SocketBase.h"
#include "game/hud/hints/HintTarget.h"
#include "game/hud/hints/HintTargeter.h"
#include "game/messes/dirt/Dirt.h"
#include "game/messes/dirt/DirtsLogic.h"
#include "game/player/finder/ItemFinderService.h"
#include "game/progress/money/MoneySystem.h"
#include "game/progress/save/SaveService.h"
#include "game/props/breakables/Breakable.h"
#include "game/publisher/Orsway.h"
#include "game/publisher/local/EventJournal.h"
#include "game/quests/bubble/QuestBubble.h"
#include "game/quests/bubble/SpeechBubbleService.h"
#include "game/quests/core/Quest.h"
#include "game/quests/core/QuestSystem.h"
#include "game/quests/panel/QuestUILogic.h"
#include "game/quests/tasks/CleanDirtTask.h"
#include "game/quests/tasks/DeliverPickupToZoneTask.h"
#include "game/quests/tasks/DistanceCheckAreaZoneExtensions.h"
#include "game/spatial/distance/DistanceCheckArea.h"
#include "play/support/Bar.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// The barman's jobs in the order he gives them.
constexpr std::string_view Jobs[] = {"bar_glasses", "bar_sick",     "bar_empties", "bar_party",
                                     "bar_rowdy",   "bar_graffiti", "bring_cake",  "bar_brawl"};

/// The nights after the tutorial, with everybody in: the barman's jobs.
class Barman : public PlayTest {
protected:
    explicit Barman(Tutorial tutorial = Tutorial::Done) : PlayTest(InputMode::Touch, Crowd::In, tutorial) {}

    /// Opens the club again on a night after the tutorial with the barman's jobs before `job` done.
    void ReopenAt(std::string_view job) {
        std::string done;
        for (std::string_view each : Jobs) {
            if (each == job) break;
            done += fmt::format(R"({}"{}")", done.empty() ? "" : ", ", each);
        }
        Restart();
        std::ofstream(DataFolder() / "save_data.json")
            << fmt::format(R"({{"CompletedQuests": {{"boss": ["tutorial_mop", "tutorial_trash", "tutorial_cash_out",)"
                           R"( "__container_completion__"], "bar": [{}]}}, "UnlockedDoors": ["janitor"]}})",
                           done);
        player = Open(InputMode::Touch);
    }

    /// From the kitchen's worktop, standing before it.
    void TakeTheCake(SceneObject& cake) {
        player.PlaceAt({12.7f, 0, -5.5f}, 90);
        player.LookAt(cake);
        player.Wait(0.2f);
        player.Press(Verb::Grab);
        player.Wait(0.4f);
        ASSERT_EQ(Get<HandsGrabber>().GrabbedPickup(), cake.GetComponent<Pickup>());
    }

    static QuestUILogic& BoardLogic() { return *Player::Find("Quests/Bar/Board").GetComponent<QuestUILogic>(); }
    static std::string Board() {
        return Player::Find("Quests/Bar/Board/Screen/Quest/Text").GetComponent<Text>()->GetText();
    }
    void CloseCard(std::string_view button) {
        ASSERT_TRUE(player.WaitUntil([] { return Player::Find("Quests/Reward/Dialog").IsActive(); }, 3));
        player.Wait(0.5f);
        player.Tap(Player::Find(fmt::format("Quests/Reward/Dialog/Card/{}", button)));
    }
    /// What the publisher was told of, in order: the events of one name, by their level and context.
    static std::vector<std::string> Journal(std::string_view eventName) {
        std::vector<std::string> contexts;
        std::istringstream journal(Files::Read(EventJournal::File()).value_or(""));
        for (std::string line; std::getline(journal, line);) {
            const Data entry = Data::Parse(line);
            if (entry["channel"].String() == "event" && entry["name"].String() == eventName)
                contexts.push_back(
                    fmt::format("{} {}", entry["record"]["level"].As<int>(), entry["record"]["context"].String()));
        }
        return contexts;
    }
    static std::string Said() { return std::string(Get<SpeechBubbleService>().Bubble().ShownText()); }
    static std::string Panel() { return Player::Find("Quests/Hud/Panel/Text").GetComponent<Text>()->GetText(); }
    static bool Marked(const SceneObject& object) { return Get<HintTargeter>().IsTargetHinted(object); }
    static bool IsRunning(std::string_view quest) {
        const Ref<Quest> running = Get<QuestSystem>().CurrentQuest();
        return running && running->QuestId() == quest;
    }
    static std::string ComeTo() {
        const Ref<IQuestContainer> giver = Get<QuestSystem>().CurrentComeToContainer();
        return giver ? giver->ContainerId() : "";
    }

    /// Walks up to the bar and waits until he has said his piece and the quest runs.
    void FetchQuest(std::string_view quest) {
        // The night opens in the janitor's room; its door leads into the hall.
        if (player.Position().z < -8) {
            ASSERT_TRUE(player.WalkAlong({{7, 0, -9.2f}, {7, 0, -6.8f}, {6.4f, 0, -4.4f}, {5.2f, 0, -3.6f}}));
        }
        ASSERT_TRUE(player.WalkNear(AtTheBar, 0.3f)) << player.Position().x << " " << player.Position().z;
        ASSERT_TRUE(player.WaitUntil([&] { return IsRunning(quest); }, 20)) << quest << " never began";
    }
};

class BarmanOnTheFirstNight : public Barman {
protected:
    BarmanOnTheFirstNight() : Barman(Tutorial::Play) {}
};

// Nor is he marked, or ringed: the only marker on show points at the boss, who stands in front of the new janitor.
TEST_F(BarmanOnTheFirstNight, WaitsWhileTheBossTeaches) {
    player.Wait(0.5f);
    EXPECT_EQ(ComeTo(), "boss") << "the call goes to the boss through the tutorial";
    EXPECT_EQ(Panel(), "A new job is waiting");
    EXPECT_TRUE(Marked(Player::Find("Actors/Owner/Boss/Body/HintPoint")));
    EXPECT_FALSE(Marked(Player::Find("Guests/Barman/Body/HintPoint")));
    EXPECT_FALSE(Player::Find("Guests/Barman/Body/Ring").GetComponent<ParticleSystem>()->IsEmitting());
}

// Out of the janitor's room the night opens behind the bar, by the barman's side: he calls the player over from there
// as he does from the hall side of his counter.
TEST_F(Barman, TellsTheJobToAPlayerBehindHisCounter) {
    const Vec3 barman = Player::Find("Guests/Barman/Body").Position();
    ASSERT_TRUE(player.WalkAlong({{7, 0, -9.2f}, {7.9f, 0, -6.8f}, {8.0f, 0, -4.6f}}));
    ASSERT_TRUE(player.WalkNear(barman, 0.9f));
    player.LookAt(barman + Vec3(0, 1.6f, 0));
    EXPECT_TRUE(player.WaitUntil([&] { return IsRunning("bar_glasses"); }, 10))
        << "he says nothing to a player " << FlatDistance(player.Position(), barman) << " m from him";
    player.TakePicture("barman_00_behind_the_counter");
}

TEST_F(Barman, CallsThePlayerOverTheNightAfterAndCountsEachGlassSetOnTheCounter) {
    SceneObject& giver = Player::Find("Guests/Barman/Body/HintPoint");
    EXPECT_TRUE(player.WaitUntil([] { return Panel() == "A new job is waiting"; }, 1));
    EXPECT_EQ(ComeTo(), "bar");
    EXPECT_TRUE(player.WaitUntil([&] { return Marked(giver); }, 1)) << "the barman is marked";
    EXPECT_TRUE(Player::Find("Guests/Barman/Body/Ring").GetComponent<ParticleSystem>()->IsEmitting());

    FetchQuest("bar_glasses");
    EXPECT_TRUE(player.WaitUntil([] { return Panel() == "Bring glasses to the bar 0/4"; }, 1)) << Panel();
    player.TakePicture("barman_01_glasses");

    // Three of the marked glasses nearest the bar, and the nearest that nobody marked.
    const auto& task = *Player::Find("Guests/Barman/Giver/Glasses/Counter").GetComponent<DeliverPickupToZoneTask>();
    const std::vector<Ref<SceneObject>> glasses = GlassesToBringBack(task);
    ASSERT_EQ(glasses.size(), 4u) << "three marked glasses and one unmarked in the hall";
    // The board over the bar says the same, and its bar fills a quarter for each glass.
    EXPECT_EQ(Board(), "Bring glasses to the bar");
    for (int i = 0; i < 4; ++i) {
        BringBack(player, *glasses[i]);
        if (i < 3) {
            EXPECT_EQ(Panel(), fmt::format("Bring glasses to the bar {}/4", i + 1));
            EXPECT_NEAR(BoardLogic().Progress(), (i + 1) / 4.0f, 0.01f);
        }
        if (i == 1) {
            player.LookAt(Player::Find("Quests/Bar/Board"));
            player.TakePicture("barman_02_board");
        }
    }
    EXPECT_TRUE(player.WaitUntil([] { return !IsRunning("bar_glasses"); }, 1)) << "4/4 completes the quest";
    player.TakePicture("barman_03_glasses_done");
    // The plate on the board stays up for three seconds, game time: the card pauses the game meanwhile.
    SceneObject& plate = Player::Find("Quests/Bar/Board/Screen/Completed");
    EXPECT_TRUE(plate.IsActive());
    CloseCard("Collect");
    ASSERT_TRUE(player.WaitUntil([] { return Time::Scale() > 0; }, 8)) << "the card has gone";
    player.Wait(2.5f);
    EXPECT_TRUE(plate.IsActive());
    EXPECT_TRUE(player.WaitUntil([&] { return !plate.IsActive(); }, 2.5f));
    EXPECT_EQ(Board(), "Come to the bar");
}

// Walked up to the counter from behind the bar or from the hall, a glass let go with the crosshair on the counter's top
// at arm's length is set down on it, whole, and counted: held low at the side, it fell past the counter's edge and
// broke, or came down on the top's back edge, which the place that counts fell short of.
TEST_F(Barman, AGlassLetGoOverTheCounterIsSetDownOnItWholeAndCounted) {
    FetchQuest("bar_glasses");
    const auto& counter = *Player::Find("Quests/Bar/Counter").GetComponent<DistanceCheckArea>();
    // Where the player starts, half a metre off the counter, and which way the counter is.
    constexpr std::pair<Vec3, float> Tries[] = {
        {{8.5f, 0, -2.4f}, -1}, {{8.5f, 0, -1.6f}, -1}, {{6.4f, 0, -0.9f}, 1}, {{6.4f, 0, -1.5f}, 1}};
    int counted = 0;
    for (const auto& [start, towards] : Tries) {
        player.PlaceAt(start, towards > 0 ? 90 : 270);
        // Taken up from the floor at the player's back.
        const Vec3 floor = start - Vec3(towards * 0.45f, -0.05f, 0);
        SceneObject& glass = Spawn(fmt::format(
            R"({{"prefab": "prefabs/props/glasses#pint", "position": [{}, {}, {}]}})", floor.x, floor.y, floor.z));
        player.LookAt(glass);
        player.Wait(0.3f);
        player.Press(Verb::Grab);
        player.Wait(0.5f);
        ASSERT_EQ(Get<HandsGrabber>().GrabbedPickup(), glass.GetComponent<Pickup>()) << start.x << " " << start.z;
        // Up against the counter, and looking down at its top an arm's length ahead.
        player.LookAt(player.EyePosition() + Vec3(towards, 0, 0));
        player.Steer({0, 1});
        player.Wait(0.8f);
        player.Steer({0, 0});
        const Vec3 top(player.EyePosition().x + towards * 0.6f, 1.08f, player.EyePosition().z);
        player.LookAt(top);
        player.Wait(0.5f);
        if (counted == 0) player.TakePicture("barman_02b_a_glass_held_over_the_counter");
        player.Press(Verb::Grab);
        player.Wait(1.5f);
        const Vec3 at = glass.Position();
        const std::string where =
            fmt::format("from ({:.2f}, {:.2f}) at ({:.2f}, {:.2f}): it lies at ({:.2f}, {:.2f}, {:.2f})",
                        player.Position().x, player.Position().z, top.x, top.z, at.x, at.y, at.z);
        EXPECT_FALSE(glass.GetComponent<Breakable>()->IsBreaked()) << where;
        EXPECT_GT(at.y, top.y) << "not on the floor: " << where;
        EXPECT_TRUE(DistanceCheckAreaZoneExtensions::ContainsHorizontally(counter, at)) << where;
        if (++counted < 4) {
            EXPECT_EQ(Panel(), fmt::format("Bring glasses to the bar {}/4", counted)) << where;
        }
    }
    EXPECT_TRUE(player.WaitUntil([] { return !IsRunning("bar_glasses"); }, 1)) << "4/4 completes the quest";
}

// Told a job from close by him behind the bar, looking up at him or past him at the bottles on his shelf, the player
// reads his card whole: in the picture and clear of the task at hand, the money and the day, rather than hung aslant at
// the picture's side with its top under the money counter.
TEST_F(Barman, HisCardFromCloseUnderHimIsWholeAndClearOfTheHud) {
    ReopenAt("bar_empties");
    const Vec3 barman = Player::Find("Guests/Barman/Body").Position();
    const float width = Camera::Main()->PixelSize().x;
    const float height = Camera::Main()->PixelSize().y;
    const auto rectOf = [](std::string_view name) { return Canvas::ScreenRectOf(Player::Find(name)); };
    player.PlaceAt(barman + Vec3(-0.45f, 0, -0.4f), 45);
    player.LookAt(barman + Vec3(0, 1.65f, 0));
    ASSERT_TRUE(player.WaitUntil([] { return !Said().empty(); }, 5)) << "he says nothing";
    const auto shownWhole = [&] {
        return player.WaitUntil([] { return Player::Find("Quests/Bubble/Body").LocalScale().x > 0.99f; }, 1);
    };
    int read = 0;
    for (const Vec3& stand : {Vec3(-0.45f, 0, -0.4f), Vec3(-0.3f, 0, -1.1f), Vec3(-0.5f, 0, 0.6f)}) {
        player.PlaceAt(barman + stand);
        // Up at his face, and past him at the shelf and the counter, where he is at the edge of the picture.
        for (const Vec3& look :
             {Vec3(0, 1.65f, 0), Vec3(0.4f, 1.5f, -0.9f), Vec3(0.5f, 1.4f, 0.5f), Vec3(0.1f, 2.0f, 0),
              Vec3(0.3f, 1.0f, -0.9f), Vec3(0.6f, 0.9f, -0.3f), Vec3(-0.6f, 1.0f, 0.3f)}) {
            player.LookAt(barman + look);
            player.Wait(0.1f);
            if (Said().empty()) break;
            // Where he is out of the picture, his card is too.
            const Vec3 face = Camera::Main()->WorldToViewportPoint(barman + Vec3(0, 1.65f, 0));
            if (face.z <= 0 || face.x < 0 || face.x > 1) continue;
            ASSERT_TRUE(shownWhole());
            ++read;
            const Rect card = rectOf("Quests/Bubble/Body/Canvas/Card");
            const std::string where = fmt::format(
                "#{} \"{}\" from ({:.2f}, {:.2f}) looking at ({:.2f}, {:.2f}, {:.2f}): {:.0f} to {:.0f}, {:.0f} "
                "to {:.0f} high",
                read, Said(), stand.x, stand.z, look.x, look.y, look.z, card.Min().x, card.Max().x, card.Min().y,
                card.Max().y);
            EXPECT_GE(card.Min().x, 0) << where;
            EXPECT_LE(card.Max().x, width) << where;
            EXPECT_GE(card.Min().y, 0) << where;
            EXPECT_LE(card.Max().y, height) << where;
            for (const std::string_view hud : {"Quests/Hud/Panel", "Progress/Money/Counter", "Progress/Day/Plate"}) {
                EXPECT_FALSE(card.Overlaps(rectOf(hud))) << "under " << hud << ": " << where;
            }
            if (read == 8) player.TakePicture("barman_04b_his_card_looking_past_him_at_the_shelf");
        }
    }
    EXPECT_GT(read, 10) << "he spoke on while the player looked round";
}

// The sick that he brings out is marked, but any sick mopped while his job runs does: here the one on show nearest the
// bar that is not his, mopped by the player's own strokes.
TEST_F(Barman, CountsForHisSickAnySickThatThePlayerMopsNotOnlyTheOneHeMarked) {
    ReopenAt("bar_sick");
    FetchQuest("bar_sick");
    EXPECT_EQ(Panel(), "Mop up the sick");
    const Ref<Dirt> his = Player::Find("Guests/Barman/Giver/Sick/Vomit").GetComponent<CleanDirtTask>()->TargetDirt();
    ASSERT_TRUE(his);
    EXPECT_TRUE(player.WaitUntil([&] { return Marked(his->Owner()); }, 1)) << his->Owner().Path();
    Ref<Dirt> seen;
    for (const Ref<Dirt>& stain : Get<DirtsLogic>().Dirts()) {
        if (stain == his || stain->GetDirtType() != DirtType::Vomit || !stain->Owner().IsActive() || stain->IsCleared())
            continue;
        if (!seen ||
            FlatDistance(stain->Owner().Position(), AtTheBar) < FlatDistance(seen->Owner().Position(), AtTheBar))
            seen = stain;
    }
    ASSERT_TRUE(seen) << "another sick on show";
    player.PlaceToMop(*seen);
    player.Mop(*seen);
    ASSERT_TRUE(seen->IsCleared()) << seen->Owner().Path();
    EXPECT_TRUE(player.WaitUntil([] { return Panel() == "Scrub up the poop"; }, 1)) << Panel();
    EXPECT_FALSE(his->IsCleared()) << "his own is left as it was";
}

// "Somebody was sick by my bar": late in a night, with every sick and poop of the hall on show, what he marks is one of
// those, not one brought out in the kitchen behind his back wall or further off.
TEST_F(Barman, MarksForHisSickAndPoopStainsInTheHallWhenTheHallHasNoneHidden) {
    ReopenAt("bar_sick");
    DirtsLogic& dirts = Get<DirtsLogic>();
    const auto area =
        std::ranges::find(dirts.DirtByAreas(), "Hall", [](const DirtByArea& each) { return each.Zone().Name(); });
    ASSERT_NE(area, dirts.DirtByAreas().end());
    const AreaZoneType zone = area->Zone();
    for (const Ref<Dirt>& stain : dirts.GetNonActiveDirtsInAreas({&zone, 1})) {
        if (stain->GetDirtType() == DirtType::Vomit || stain->GetDirtType() == DirtType::Shit) dirts.SpawnDirt(stain);
    }
    FetchQuest("bar_sick");
    const DistanceCheckArea& hall = *Player::Find("Zones/Hall").GetComponent<DistanceCheckArea>();
    for (const char* task : {"Vomit", "Poop"}) {
        const Ref<Dirt> his =
            Player::Find(fmt::format("Guests/Barman/Giver/Sick/{}", task)).GetComponent<CleanDirtTask>()->TargetDirt();
        ASSERT_TRUE(his) << task;
        EXPECT_TRUE(DistanceCheckAreaZoneExtensions::ContainsHorizontally(hall, his->Owner().Position()))
            << task << ": " << his->Owner().Path();
    }
}

TEST_F(Barman, HasAGuestKnockedOutByAThrownBottleAndThenCarriedOff) {
    ReopenAt("bar_rowdy");
    FetchQuest("bar_rowdy");
    EXPECT_EQ(Panel(), "Knock out a rowdy guest");
    // A smoker walks into the smoking room of his own accord early in the night; he is nobody carried there.
    const DistanceCheckArea& room = *Player::Find("Zones/SmokingRoom").GetComponent<DistanceCheckArea>();
    const auto smokingThere = [&](const Actor& guest) {
        return guest.GetModule<StateMachineModule>()->IsState(ActorStates::SmokeInSmokeRoom) &&
               DistanceCheckAreaZoneExtensions::ContainsHorizontally(room, guest.MoveableTransform().Position());
    };
    Actor& smoker = Guest("Nico");
    ASSERT_TRUE(player.WaitUntil([&] { return smokingThere(smoker); }, 60)) << "Nico smokes in the smoking room";
    player.PlaceAt(Flat(smoker.MoveableTransform().Position()) + Vec3(0.9f, 0, -0.5f), 270);
    player.Wait(3);
    player.LookAt(*smoker.Owner().Find("Body/**/Head"));
    player.Wait(0.3f);
    player.TakePicture("barman_05a_a_smoker_in_the_smoking_room");
    Actor& sailor = Guest("DiscoQueen");
    KnockOut(player, sailor);
    EXPECT_TRUE(player.WaitUntil([] { return Panel() == "Carry a guest to the smoking room"; }, 1)) << Panel();
    const auto& carry = *Player::Find("Guests/Barman/Giver/Rowdy/Carry").GetComponent<QuestTask>();
    EXPECT_TRUE(Marked(Player::Find("Quests/Bar/SmokingRoom"))) << "the smoking room is marked";
    player.TakePicture("barman_05_rowdy_knocked_out");

    // Taken up by the hips and carried through the hall into the smoking room, to sleep it off there.
    const SceneObject& hips = *sailor.Owner().Find("Ragdoll/**/HipsBody");
    ASSERT_TRUE(player.WalkNear(Flat(hips.Position()), 1.1f));
    player.LookAt(hips);
    player.Wait(0.1f);
    player.Press(Verb::Grab);
    ASSERT_TRUE(Get<ActorCarryService>().IsCarrying());
    // The bottles may take half a minute to knock her out as she dances, and the smoker may have gone out to a bin
    // meanwhile; carried, she stays down until one of the room's two smokers is back in it.
    const std::array<Actor*, 2> smokers{&smoker, &Guest("Iggy")};
    ASSERT_TRUE(player.WaitUntil(
        [&] { return std::ranges::any_of(smokers, [&](Actor* each) { return smokingThere(*each); }); }, 120))
        << "a smoker in the smoking room";
    player.Wait(0.5f);
    EXPECT_TRUE(std::ranges::any_of(smokers, [&](Actor* each) { return smokingThere(*each); }))
        << "still smoking there";
    EXPECT_EQ(carry.SubTaskCompletedCount(), 0);
    ASSERT_TRUE(player.WalkNear({-6.5f, 0, -5.5f}, 0.4f)) << player.Position().x << " " << player.Position().z;
    player.Wait(0.3f);
    EXPECT_EQ(carry.SubTaskCompletedCount(), 0) << "not in the room yet";
    // Round the lounge's table and through the door, until the card for the job done stops the walk.
    static_cast<void>(player.WalkNear({-12.5f, 0, -6.5f}, 0.4f));
    EXPECT_TRUE(player.WaitUntil([] { return !IsRunning("bar_rowdy"); }, 1)) << Panel();
    EXPECT_TRUE(Get<SaveService>().IsQuestComplete("bar", "bar_rowdy"));
    EXPECT_EQ(carry.SubTaskCompletedCount(), 1) << "1/1";
    EXPECT_TRUE(Get<ActorCarryService>().IsCarrying());
    EXPECT_LT(hips.Position().x, -9.8f) << "the body is through the door";
    EXPECT_TRUE(IsKnockedOut(sailor));
    player.TakePicture("barman_05b_rowdy_carried_off");
}

TEST_F(Barman, CountsKnockoutsOnTheDanceFloorOnlyAndHasTheMessMoppedAtOnce) {
    ReopenAt("bar_brawl");
    FetchQuest("bar_brawl");
    const auto& task = *Player::Find("Guests/Barman/Giver/Brawl/KnockOut").GetComponent<QuestTask>();
    EXPECT_TRUE(Marked(Player::Find("Quests/Bar/DanceFloor"))) << "the dance floor is marked";
    KnockOut(player, Guest("Goth"));
    player.Wait(0.5f);
    EXPECT_EQ(task.SubTaskCompletedCount(), 0) << "the goth stands off the floor";
    KnockOut(player, Guest("Raver"));
    EXPECT_TRUE(player.WaitUntil([] { return Panel() == "Knock out guests on the dance floor 1/2"; }, 1)) << Panel();
    const std::string said = Said();
    // Drawn into a fight, she may be off the floor for a while (at its south edge on evening 4).
    Actor& queen = Guest("DiscoQueen");
    ASSERT_TRUE(player.WaitUntil([&] { return Abs(Feet(queen).x) < 2.8f && Abs(Feet(queen).z) < 2.8f; }, 30))
        << "the disco queen back on the floor";
    KnockOut(player, queen);
    // The mop-up follows at once, without a word from him.
    EXPECT_TRUE(player.WaitUntil([] { return IsRunning("bar_brawl_mop"); }, 1));
    EXPECT_EQ(Panel(), "Mop up after the brawl");
    EXPECT_EQ(Said(), said);
    EXPECT_FALSE(Get<SpeechBubbleService>().IsAnimating());
    player.TakePicture("barman_07_brawl_mop");
}

TEST_F(Barman, ShowsTheBouncersCakeWhenHeAsksForItWhichBreaksIfDroppedAndThenAsksForARating) {
    ReopenAt("bring_cake");
    SceneObject& cake = Player::Find("Quests/Bar/Cake");
    player.Wait(0.5f);
    EXPECT_FALSE(cake.IsActive()) << "no cake before he asks for it";
    FetchQuest("bring_cake");
    ASSERT_TRUE(cake.IsActive());
    const Vec3 worktop = cake.Position();
    player.Wait(1);
    EXPECT_LT(Distance(cake.Position(), worktop), 0.02f) << "it stands on the worktop";
    EXPECT_EQ(Panel(), "Bring the cake to the bouncer");

    // Taken from the worktop and dropped from head height, it breaks, and the kitchen has it back where it stood.
    ASSERT_NO_FATAL_FAILURE(TakeTheCake(cake));
    player.PlaceAt({12.2f, 0, -3.2f}, 90);
    player.Turn({0, 70 - player.Gaze().y});
    player.Wait(0.3f);
    player.Press(Verb::Grab);
    const Breakable& whole = *cake.GetComponent<Breakable>();
    EXPECT_TRUE(player.WaitUntil([&] { return whole.IsBreaked(); }, 2)) << "dropped, it breaks";
    player.TakePicture("barman_06_cake_dropped");
    // The kitchen puts it right a while later, once the player has left it and looks elsewhere.
    player.PlaceAt({5, 0, -3}, 270);
    ASSERT_TRUE(player.WaitUntil([&] { return !whole.IsBreaked() && cake.IsActive(); }, 120)) << "and comes back";
    EXPECT_LT(Distance(cake.Position(), worktop), 0.05f);
    EXPECT_TRUE(IsRunning("bring_cake"));

    // Carried whole out of the kitchen, down the hall and to the bouncer at the door.
    ASSERT_NO_FATAL_FAILURE(TakeTheCake(cake));
    ASSERT_TRUE(player.WalkNear({2.6f, 0, -6.4f}, 0.5f)) << player.Position().x << " " << player.Position().z;
    player.LookAt(Player::Find("Quests/Bar/GuardPost"));
    player.Wait(0.2f);
    player.TakePicture("barman_06b_cake_to_the_bouncer");
    EXPECT_TRUE(IsRunning("bring_cake"));
    ASSERT_EQ(Get<HandsGrabber>().GrabbedPickup(), cake.GetComponent<Pickup>()) << "still in the hand";
    // Until the card for the job done stops the walk.
    static_cast<void>(player.WalkNear({0.6f, 0, -9.2f}, 0.6f));
    EXPECT_TRUE(player.WaitUntil([] { return !IsRunning("bring_cake"); }, 1))
        << Panel() << " at " << player.Position().x << ", " << player.Position().z;
    EXPECT_TRUE(Get<SaveService>().IsQuestComplete("bar", "bring_cake"));
    EXPECT_FALSE(whole.IsBreaked());

    // The card first, and the question after it; yes asks the store to rate the game and closes.
    SceneObject& rateUs = Player::Find("Quests/RateUs/Dialog");
    EXPECT_FALSE(rateUs.IsActive());
    CloseCard("Collect");
    ASSERT_TRUE(player.WaitUntil([&] { return rateUs.IsActive(); }, 8)) << "asked for a rating after the card";
    player.Wait(0.5f);
    player.TakePicture("barman_07_rate_us");
    const size_t before = Files::Read(EventJournal::File()).value_or("").size();
    player.Tap(*rateUs.Find("Card/Yes"));
    EXPECT_TRUE(player.WaitUntil([&] { return !rateUs.IsActive(); }, 1));
    EXPECT_NE(Files::Read(EventJournal::File()).value_or("").substr(before).find("rate_popup"), std::string::npos);
}

// With his last job done he has one word left for the player, said once. The boss's nag takes the one bubble from
// whoever speaks: a farewell cut off in its first words is said again when the bubble is free, and only one heard to
// its end is kept as said.
TEST_F(Barman, SaysHisFarewellAgainWhenTheBossCutsItShortAndKeepsItOnceHeard) {
    Restart();
    std::ofstream(DataFolder() / "save_data.json")
        << R"({"CompletedQuests": {"boss": ["tutorial_mop", "tutorial_trash", "tutorial_cash_out",)"
           R"( "__container_completion__"], "bar": ["bar_glasses", "bar_sick", "bar_empties", "bar_party",)"
           R"( "bar_rowdy", "bar_graffiti", "bring_cake", "bar_brawl", "bar_brawl_mop", "bar_dishes", "bar_restroom",)"
           R"( "bar_fires", "bar_rubbish", "bar_posters", "bar_cockroaches", "bar_crumbs", "bar_gum"]},)"
           R"( "UnlockedDoors": ["janitor"]})";
    player = Open(InputMode::Touch);
    const auto said = [] { return Get<SaveService>().IsQuestComplete("bar", "__container_completion__"); };
    ASSERT_TRUE(player.WalkAlong({{7, 0, -9.2f}, {7, 0, -6.8f}, {6.4f, 0, -4.4f}, {5.2f, 0, -3.6f}}));
    ASSERT_TRUE(player.WalkNear(AtTheBar, 0.3f));
    ASSERT_TRUE(player.WaitUntil([] { return Said() == "You'll do, pal."; }, 10)) << Said();

    // The boss, at the player's side, nags over him.
    const std::string nag = "Chop chop! Mess to clean!";
    Get<SpeechBubbleService>().Show({Player::Find("Actors/Owner/Boss/Body/BubblePoint"), {}, nag, 0.75f, {}, {}});
    ASSERT_TRUE(player.WaitUntil([&] { return Said() == nag; }, 3)) << Said();
    EXPECT_FALSE(said()) << "kept as said, though cut off in its first words";

    ASSERT_TRUE(player.WaitUntil([] { return Said() == "You'll do, pal."; }, 10)) << "not said again: " << Said();
    ASSERT_TRUE(player.WaitUntil([] { return Said() == "First round's on me."; }, 10)) << Said();
    ASSERT_TRUE(player.WaitUntil(said, 10)) << "heard to its end, yet not kept";

    // Once heard, never again: not on this visit, nor on the next night.
    player.Wait(3);
    EXPECT_NE(Said(), "You'll do, pal.");
    Restart();
    player = Open(InputMode::Touch);
    ASSERT_TRUE(player.WalkAlong({{7, 0, -9.2f}, {7, 0, -6.8f}, {6.4f, 0, -4.4f}, {5.2f, 0, -3.6f}}));
    ASSERT_TRUE(player.WalkNear(AtTheBar, 0.3f));
    EXPECT_FALSE(player.WaitUntil([] { return Said() == "You'll do, pal."; }, 4)) << "said twice";
}

TEST_F(Barman, IsPutToAnyJobFromTheDebugPanelAndReportsEachAsALevel) {
    WriteContent("config/publisher/game_config.json", R"({"game_config": {"DebugOn": true}})");
    Restart();
    SaveFinishedTutorial(DataFolder());
    Scenes::LoadProject();
    ASSERT_TRUE(RunUntil(Orsway::Initialized));
    Scenes::LoadNow("MainScene");
    player = Player(InputMode::Touch);
    player.Wait(0.3f);
    const Text& status = *Player::Find("Debug/**/QuestStatus").GetComponent<Text>();

    player.Tap("Debug/Open");
    player.Wait(0.3f);
    EXPECT_EQ(status.GetText(), R"([1/20] boss / tutorial_mop (<color="green">completed</color>))");
    player.Tap("Debug/**/PrevQuest");
    player.Wait(0.1f);
    EXPECT_EQ(status.GetText(), R"([20/20] bar / bar_gum (<color="red">incomplete</color>))");
    for (int i = 0; i < 20 && status.GetText().find("bar / bring_cake") == std::string::npos; ++i) {
        player.Tap("Debug/**/NextQuest");
        player.Wait(0.1f);
    }
    EXPECT_EQ(status.GetText(), R"([10/20] bar / bring_cake (<color="red">incomplete</color>))");
    player.TakePicture("barman_08_debug_panel");
    player.Tap("Debug/**/Activate");
    player.Wait(0.1f);
    EXPECT_EQ(status.GetText(), "Activated: bar / bring_cake");
    EXPECT_TRUE(IsRunning("bring_cake"));
    player.Tap("Debug/**/Activate");
    player.Wait(0.1f);
    EXPECT_EQ(status.GetText(), "A quest is already active");

    const int money = Get<MoneySystem>().CurrentMoney();
    player.Tap("Debug/**/CompleteActive");
    player.Wait(0.1f);
    EXPECT_EQ(status.GetText(), "Active quest completed");
    EXPECT_FALSE(IsRunning("bring_cake"));
    player.Tap("Debug/**/CompleteActive");
    player.Wait(0.1f);
    EXPECT_EQ(status.GetText(), "No quest is currently active");
    player.Tap("Debug/**/NextQuest");
    player.Tap("Debug/**/PrevQuest");
    player.Wait(0.1f);
    EXPECT_EQ(status.GetText(), R"([10/20] bar / bring_cake (<color="green">completed</color>))");

    // As levels: the fourth quest that the player did, the boss's three being the first, with the money from before
    // its reward; and the reward as income.
    EXPECT_EQ(Journal("level_start"), std::vector<std::string>{R"(4 {"level_name":"bring_cake"})"});
    EXPECT_EQ(Journal("level_complete"),
              std::vector<std::string>{fmt::format(R"(4 {{"level_name":"bring_cake","money":{}}})", money)});
    EXPECT_EQ(Journal("Income"), std::vector<std::string>{"4 {incomeId: bring_cake, amount: 120 }"});
}

TEST_F(Barman, MarksTheEmptyRackFromCloseByAndAStainsMarkerTappedFromCloseByHandsOutAMop) {
    SceneObject& rack = Player::Find("Coasters/GlassRack");
    player.Wait(0.5f);
    EXPECT_FALSE(Marked(rack)) << "from the janitor's room";
    FetchQuest("bar_glasses");
    EXPECT_TRUE(player.WaitUntil([&] { return Marked(rack); }, 1)) << "within 3 m, empty";
    BringBack(player, Player::Find("Hall/Tumbler1"));
    EXPECT_TRUE(player.WaitUntil([&] { return !Marked(rack); }, 1)) << "a glass in it";

    // A stain that is marked by itself, and its marker: a tap from afar does nothing, one from close by takes a mop.
    // The nearest of those marked, which the player can walk right up to (one behind the kitchen's counter he
    // cannot).
    // (A guest being sick over a stain has a marker of his own on it, which takes no taps.)
    const auto tappable = [](const HintTarget& each) {
        return each.IsBusy() && each.PoolType() == HintType::Auto && each.Owner().Find("**/Touch");
    };
    Ref<Dirt> stain;
    Ref<HintTarget> marker;
    for (const Ref<HintTarget>& each : FindComponents<HintTarget>()) {
        const Ref<SceneObject> target = tappable(*each) ? each->TargetTransform() : nullptr;
        if (!target || !target->GetComponent<Dirt>()) continue;
        if (stain &&
            Distance(player.Position(), target->Position()) >= Distance(player.Position(), stain->Owner().Position()))
            continue;
        stain = target->GetComponent<Dirt>();
        marker = each;
    }
    ASSERT_TRUE(stain) << "no stain is marked";
    const Vec3 at = stain->Owner().Position();
    ASSERT_TRUE(player.WalkNear(at, 4));
    // At the stain first, and then at its badge once the badge has come over it: a badge on its way from another
    // stain may show at the edge of the view, and on evening 82 one lay by the settings button, so that the tap from
    // afar opened the settings.
    player.LookAt(at);
    player.Wait(0.3f);
    const auto behindTheBadge = [&] {
        player.LookAt(*marker->Owner().Find("**/Center/**/Touch"));
        player.Wait(0.2f);
        return Get<ItemFinderService>().LookAtObject();
    };
    Ref<SceneObject> behind = behindTheBadge();
    if (Distance(player.EyePosition(), marker->Owner().Position()) > 2) {
        // From afar the badge lets the tap through to whatever the crosshair finds behind it, and the hand takes that:
        // on evenings 44 and 65 the waitress's tray as she walked by between the player and the stain, on evening 53 a
        // chair knocked over onto the stain. The player lets a guest walk by, and takes up a thing that lies there and
        // lets it fall behind, as before mopping.
        const auto guests = [](const Ref<SceneObject>& seen) { return seen && seen->GetComponentInParent<Actor>(); };
        for (int look = 0; look < 25 && guests(behind); ++look) behind = behindTheBadge();
        if (behind && !guests(behind)) {
            player.Press(Verb::Grab);
            player.Wait(0.5f);
            player.Turn({180, 40});
            player.Press(Verb::Grab);
            player.Wait(0.5f);
            behind = behindTheBadge();
        }
        ASSERT_FALSE(behind) << behind->Path() << " is in the crosshair behind the badge";
        player.Tap(*marker->Owner().Find("**/Center/**/Touch"));
        player.Wait(0.5f);
        EXPECT_EQ(Player::HeldItem(), nullptr) << "tapped from afar: " << Player::HeldType();
    }
    // The markers go to the stains nearest the player, so on the way this one may have moved to another stain; the
    // stain is marked again once the player stands by it.
    ASSERT_TRUE(player.WalkNear(at, 1.0f));
    player.Wait(0.2f);
    marker = nullptr;
    for (const Ref<HintTarget>& each : FindComponents<HintTarget>())
        if (tappable(*each) && each->TargetTransform().Get() == &stain->Owner()) marker = each;
    ASSERT_TRUE(marker) << "the stain by the player is not marked";
    // Up close the badge has shrunk to its pointer, which is what takes the tap.
    player.LookAt(*marker->Owner().Find("**/Resolve/Touch"));
    player.Wait(0.3f);
    ASSERT_TRUE(marker->IsApproached());
    player.Tap(*marker->Owner().Find("**/Resolve/Touch"));
    EXPECT_TRUE(player.WaitUntil([] { return Player::HeldType() == "Mop"; }, 1.5f)) << Player::HeldType();
    EXPECT_EQ(marker->Owner().Find("**/Center")->LocalScale().x, 0) << "the badge came back over the stain";
    player.TakePicture("barman_09_tapped_marker_mop");
}

}  // namespace
}  // namespace fernwick::test

#include <fstream>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Text.h"
#include "game/core/enums/BitFlags.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/pool/PickupPooling.h"
#include "game/guests/eating/ActorFoodCrumblePoint.h"
#include "game/hud/hints/HintTargeter.h"
#include "game/messes/cockroaches/Cockroach.h"
#include "game/messes/dishwasher/Dishwasher.h"
#include "game/messes/fires/TrashFireLogic.h"
#include "game/messes/gloves/HandGlove.h"
#include "game/messes/graffiti/Graffity.h"
#include "game/messes/graffiti/GraffityLogic.h"
#include "game/messes/plates/DirtyPlateController.h"
#include "game/messes/posters/Poster.h"
#include "game/messes/scraper/ScrapperCleanablesLogic.h"
#include "game/messes/scraper/ScrapperCleanblesManager.h"
#include "game/messes/toilets/Toilet.h"
#include "game/messes/trash/TrashCan.h"
#include "game/player/finder/ItemFinderService.h"
#include "game/progress/money/MoneySystem.h"
#include "game/quests/core/Quest.h"
#include "game/quests/core/QuestSystem.h"
#include "game/quests/tasks/CleanDirtyPlateTask.h"
#include "game/quests/tasks/CleanFoodCrumbTask.h"
#include "game/quests/tasks/CleanGraffityTask.h"
#include "game/quests/tasks/CleanScrapperCleanableTask.h"
#include "game/quests/tasks/CleanToiletTask.h"
#include "game/quests/tasks/ExtinguishFireTask.h"
#include "game/quests/tasks/KillCockroachTask.h"
#include "game/quests/tasks/TearPosterTask.h"
#include "game/quests/tasks/ThrowToTrashTask.h"
#include "play/support/Bar.h"
#include "play/support/Graffiti.h"
#include "play/support/Guests.h"
#include "play/support/Plates.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

using PlateState = DirtyPlateController::PlateState;

/// The barman's jobs before the dishes, all done.
constexpr std::string_view Done[] = {"bar_glasses",  "bar_sick",   "bar_empties", "bar_party",    "bar_rowdy",
                                     "bar_graffiti", "bring_cake", "bar_brawl",   "bar_brawl_mop"};

/// A night after the tutorial with the barman's first jobs done and, for the restroom's, his dishes too.
class BarChores : public PlayTest {
protected:
    explicit BarChores(InputMode mode = InputMode::KeyboardAndMouse) : PlayTest(mode, Crowd::In) {}

    /// With the later jobs in `more` done too.
    void ReopenWith(bool dishesDone, std::initializer_list<std::string_view> more = {}) {
        std::vector<std::string_view> done(std::begin(Done), std::end(Done));
        if (dishesDone) done.push_back("bar_dishes");
        done.insert(done.end(), more);
        Reopen(done);
    }

    /// With only the jobs before `quest` done.
    void ReopenBefore(std::string_view quest) { Reopen({std::begin(Done), std::ranges::find(Done, quest)}); }

    void Reopen(const std::vector<std::string_view>& jobs) {
        std::string done;
        for (std::string_view each : jobs) done += fmt::format(R"({}"{}")", done.empty() ? "" : ", ", each);
        const InputMode mode = player.Mode();
        Restart();
        std::ofstream(DataFolder() / "save_data.json")
            << fmt::format(R"({{"CompletedQuests": {{"boss": ["tutorial_mop", "tutorial_trash", "tutorial_cash_out",)"
                           R"( "__container_completion__"], "bar": [{}]}}, "UnlockedDoors": ["janitor"]}})",
                           done);
        player = Open(mode);
    }

    static bool IsRunning(std::string_view quest) {
        const Ref<Quest> running = Get<QuestSystem>().CurrentQuest();
        return running && running->QuestId() == quest;
    }
    static std::string Panel() { return Player::Find("Quests/Hud/Panel/Text").GetComponent<Text>()->GetText(); }
    static bool Marked(const SceneObject& object) { return Get<HintTargeter>().IsTargetHinted(object); }

    /// Walks out of the janitor's room up to the bar and waits until the barman has said his piece.
    void FetchQuest(std::string_view quest) {
        ASSERT_TRUE(player.WalkAlong({{7, 0, -9.2f}, {7, 0, -6.8f}, {6.4f, 0, -4.4f}, {5.2f, 0, -3.6f}}));
        ASSERT_TRUE(player.WalkNear(AtTheBar, 0.3f));
        ASSERT_TRUE(player.WaitUntil([&] { return IsRunning(quest); }, 20)) << quest << " never began";
    }
};

TEST_F(BarChores, TheDishesWantBothGlovesOnAPlateScrubbedAndTheOneFromTheBarInTheDishwasher) {
    ReopenWith(false);
    SceneObject& plate = Player::Find("Quests/Bar/Plate");
    player.Wait(0.5f);
    EXPECT_FALSE(plate.IsActive()) << "his plate is out of the club until he asks";

    FetchQuest("bar_dishes");
    EXPECT_TRUE(plate.IsActive());
    EXPECT_EQ(plate.GetComponent<DirtyPlateController>()->CurrentState(), PlateState::Dirty) << "and dirty";
    EXPECT_TRUE(player.WaitUntil([] { return Panel() == "Put on the rubber gloves 0/2"; }, 1)) << Panel();
    const Ref<HandGlove> right = Player::Find("Kitchen/GloveRight").GetComponent<HandGlove>();
    const Ref<HandGlove> left = Player::Find("Kitchen/GloveLeft").GetComponent<HandGlove>();
    EXPECT_TRUE(Marked(right->Owner()) && Marked(left->Owner())) << "both gloves are marked";

    PutOn(player, *right);
    ASSERT_TRUE(right->IsEquipped());
    EXPECT_TRUE(player.WaitUntil([] { return Panel() == "Put on the rubber gloves 1/2"; }, 1)) << Panel();
    EXPECT_FALSE(Marked(right->Owner())) << "the one worn is not marked";
    EXPECT_TRUE(Marked(left->Owner()));
    PutOn(player, *left);
    ASSERT_TRUE(left->IsEquipped());
    EXPECT_TRUE(player.WaitUntil([] { return Panel() == "Scrub a dirty plate"; }, 1)) << Panel();

    // Pulled off again, the gloves are asked for again, and put back on the quest goes on where it was.
    player.PlaceAt({12, 0, -4}, 90);
    player.LookAt(player.EyePosition() + Vec3(0.01f, 3, 0));
    player.Wait(0.1f);
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([&] { return !left->IsEquipped(); }, 1.5f)) << "the last one put on comes off";
    EXPECT_TRUE(player.WaitUntil([] { return Panel() == "Put on the rubber gloves 1/2"; }, 1)) << Panel();
    EXPECT_TRUE(player.WaitUntil([&] { return Marked(left->Owner()); }, 0.5f));
    player.Wait(1.5f);
    PutOn(player, *left);
    ASSERT_TRUE(left->IsEquipped()) << "from the floor";
    EXPECT_TRUE(player.WaitUntil([] { return Panel() == "Scrub a dirty plate"; }, 1)) << Panel();

    // The plate that the job dirtied, marked, scrubbed with the sponge that Use brings. It is the first clean one,
    // which on some evenings is the one on the rack by the west wall, not one on the counter.
    const auto& scrub = *Player::Find("Guests/Barman/Giver/Dishes/Scrub").GetComponent<CleanDirtyPlateTask>();
    ASSERT_TRUE(scrub.TargetPlate());
    DirtyPlateController& target = *scrub.TargetPlate();
    EXPECT_EQ(target.CurrentState(), PlateState::Dirty);
    EXPECT_TRUE(Marked(target.Owner()));
    StandBy(player, target);
    ASSERT_TRUE(ScrubClean(player, target, 8)) << target.Owner().Path();
    EXPECT_TRUE(player.WaitUntil([] { return Panel() == "Put the plate in the dishwasher"; }, 1)) << Panel();
    EXPECT_TRUE(Marked(plate)) << "the plate from the bar";
    player.TakePicture("plumbing-dishes_job");

    // Carried, the dishwasher is marked instead; let go in its basket, the job is done. The sponge is put down on the
    // floor behind, on a bare bit of it: with a chair there under the crosshair, Grab takes the chair instead.
    const float away = player.Position().x > target.Owner().Position().x ? 0.6f : -0.6f;
    const ItemFinderService& finder = Get<ItemFinderService>();
    for (const Vec3& aside :
         {Vec3(away, 0, 0), Vec3(away, 0, 0.5f), Vec3(away, 0, -0.5f), Vec3(0, 0, 0.6f), Vec3(0, 0, -0.6f)}) {
        player.LookAt(player.Position() + aside);
        player.Wait(0.1f);
        if (!finder.LookAtItem()) break;
    }
    ASSERT_FALSE(finder.LookAtItem()) << "bare floor to put the sponge on, not " << finder.LookAtObject()->Path();
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([] { return !Get<HandsGrabber>().IsGrabbed(); }, 1)) << "the sponge put down";
    ASSERT_NO_FATAL_FAILURE(TakeHisPlate(player, plate));
    Dishwasher& dishwasher = Get<Dishwasher>();
    EXPECT_TRUE(player.WaitUntil([&] { return Marked(dishwasher.Owner()) && !Marked(plate); }, 0.5f));
    const int money = Get<MoneySystem>().CurrentMoney();
    AimIntoTheDishwasher(player);
    player.TakePicture("plumbing-dishes_job_carried");
    player.Press(Verb::Throw);
    EXPECT_TRUE(player.WaitUntil([] { return !IsRunning("bar_dishes"); }, 3)) << Panel();
    EXPECT_EQ(dishwasher.GetDishWasherContainer()->Pickups().size(), 1u);
    EXPECT_EQ(Get<MoneySystem>().CurrentMoney(), money + 70);
}

/// The plate that he leaves on the counter is the one taken wherever on it the crosshair lies, from where he talks to
/// the player behind the bar and from the hall: nothing on the counter stands between the eyes and it.
TEST_F(BarChores, HisPlateOnTheCounterIsTakenFromBehindTheBarAndFromTheHall) {
    ReopenWith(false);
    FetchQuest("bar_dishes");
    SceneObject& plate = Player::Find("Quests/Bar/Plate");
    const ItemFinderService& finder = Get<ItemFinderService>();
    for (const Vec3& stand : {Vec3(8.15f, 0, 0.1f), Vec3(8.3f, 0, -0.5f), Vec3(8.2f, 0, 0.7f), Vec3(6.15f, 0, 0.1f)}) {
        player.PlaceAt(stand);
        std::vector<std::string> missed;
        for (float x = -0.1f; x <= 0.101f; x += 0.04f) {
            for (float z = -0.1f; z <= 0.101f; z += 0.04f) {
                if (x * x + z * z > 0.1f * 0.1f) continue;
                player.LookAt(plate.Position() + Vec3(x, 0.012f, z));
                player.Wait(0.05f);
                const Ref<SceneObject> found = finder.LookAtObject();
                if (found.Get() != &plate) missed.push_back(found ? std::string(found->Name()) : "nothing");
            }
        }
        EXPECT_TRUE(missed.empty()) << fmt::format("from ({}, {}) the crosshair on the plate found {}", stand.x,
                                                   stand.z, fmt::join(missed, ", "));
    }
    // And Grab with the crosshair on its far rim from behind the bar takes it.
    player.PlaceAt({8.15f, 0, 0.1f});
    player.LookAt(plate.Position() + Vec3(-0.08f, 0.012f, 0.03f));
    player.Wait(0.1f);
    player.TakePicture("bar_dishes_his_plate_from_behind_the_bar");
    player.Press(Verb::Grab);
    EXPECT_TRUE(player.WaitUntil([&] { return plate.GetComponent<Pickup>()->CheckIsGrabbed(); }, 1));
}

class BarChoresByTouch : public BarChores {
protected:
    BarChoresByTouch() : BarChores(InputMode::Touch) {}
};

/// The graffiti job fetched: the tag that it goes by, once the roller that Use on it brings is in the hand, is marked,
/// and painted over the job is done.
class GraffitiJob : public BarChores {
protected:
    Graffity& FetchTheJob() {
        FetchQuest("bar_graffiti");
        const Ref<Graffity> tag =
            Player::Find("Guests/Barman/Giver/Graffiti/Paint").GetComponent<CleanGraffityTask>()->TargetGraffity();
        EXPECT_TRUE(tag && tag->Owner().IsActive() && !tag->FullyPainted());
        return *tag;
    }

    void PaintOverTheMarkedTag(Graffity& tag) {
        FetchTheRollerAt(player, tag);
        EXPECT_TRUE(player.WaitUntil([&] { return Marked(tag.Owner()); }, 2));
        player.TakePicture(fmt::format("bar_graffiti_{}", tag.Owner().Parent()->Name()));
        PaintOver(player, tag);
        EXPECT_TRUE(tag.FullyPainted());
        EXPECT_TRUE(player.WaitUntil([] { return !IsRunning("bar_graffiti"); }, 2));
        EXPECT_FALSE(Marked(tag.Owner()));
    }
};

TEST_F(GraffitiJob, TagsTheHallsBareWall) {
    ReopenBefore("bar_graffiti");
    const std::vector<Ref<Graffity>> bare = Get<GraffityLogic>().GetAllNonActiveGraffities();
    ASSERT_EQ(bare.size(), 1u) << "the hall's second wall";
    Graffity& tag = FetchTheJob();
    EXPECT_EQ(&tag, bare[0].Get());
    PaintOverTheMarkedTag(tag);
}

// As once the guests have been at every wall: the tag on show nearest to him.
TEST_F(GraffitiJob, WithEveryWallTaggedGoesByTheTagNearestToHim) {
    ReopenBefore("bar_graffiti");
    auto& graffiti = Get<GraffityLogic>();
    for (const Ref<Graffity>& bare : graffiti.GetAllNonActiveGraffities()) graffiti.SpawnGraffity(bare);
    Graffity& tag = FetchTheJob();
    const Vec3 barman = Feet(Guest("Barman"));
    for (const Ref<Graffity>& other : graffiti.Graffities())
        EXPECT_LE(Distance(tag.Owner().Position(), barman), Distance(other->Owner().Position(), barman) + 1e-3f)
            << other->Owner().Path();
    PaintOverTheMarkedTag(tag);
}

TEST_F(BarChoresByTouch, TheRestroomJobMarksASoiledToiletAndAnyToiletScrubbedCleanDoesIt) {
    ReopenWith(true);
    FetchQuest("bar_restroom");
    EXPECT_TRUE(player.WaitUntil([] { return Panel() == "Scrub the toilet"; }, 1)) << Panel();
    const auto& task = *Player::Find("Guests/Barman/Giver/Restroom/Scrub").GetComponent<CleanToiletTask>();
    ASSERT_TRUE(task.TargetToilet());
    Toilet& toilet = *task.TargetToilet();
    EXPECT_FALSE(toilet.IsCleaned()) << "a soiled one";
    EXPECT_TRUE(Marked(toilet.Owner()));

    const int money = Get<MoneySystem>().CurrentMoney();
    ASSERT_TRUE(ScrubTheBowl(player, toilet));
    EXPECT_EQ(Player::HeldType(), "ToiletBrush") << "Use brought the brush";
    EXPECT_TRUE(player.WaitUntil([] { return !IsRunning("bar_restroom"); }, 1));
    EXPECT_GE(Get<MoneySystem>().CurrentMoney(), money + 50);
    EXPECT_FALSE(Marked(toilet.Owner()));
}

TEST_F(BarChoresByTouch, TheFiresJobMarksEachBurningBinCountsThoseOutAndIsDoneWithBoth) {
    ReopenWith(true, {"bar_restroom"});
    FetchQuest("bar_fires");
    EXPECT_TRUE(player.WaitUntil([] { return Panel().starts_with("Put out the burning bins"); }, 1)) << Panel();
    const auto& task = *Player::Find("Guests/Barman/Giver/Fires/PutOut").GetComponent<ExtinguishFireTask>();
    const std::vector<Ref<TrashFire>>& fires = Get<TrashFireLogic>().TrashFires();
    ASSERT_EQ(fires.size(), 2u);
    for (const Ref<TrashFire>& fire : fires) EXPECT_TRUE(Marked(fire->Owner())) << fire->Owner().Path();

    const int money = Get<MoneySystem>().CurrentMoney();
    player.TakeFromShop("Extinguisher");
    // A step in front of each bin, spraying low and then a little higher until the stream lands in it.
    for (int index = 0; index < 2; ++index) {
        TrashFire& fire = *fires[index];
        const Vec3 bin = fire.Owner().Position();
        const Vec3 out = index == 0 ? Vec3(0.9f, 0, -0.45f) : Vec3(0.7f, 0, -0.45f);
        player.PlaceAt(Flat(bin) + out);
        player.LookAt(bin + Vec3(0, 0.4f, 0));
        player.Wait(0.3f);
        player.Hold(Verb::Use);
        float up = 0.4f;
        for (int step = 0; step < 60 && !fire.IsCleared(); ++step) {
            const float before = fire.Progress();
            player.Wait(0.2f);
            if (fire.Progress() < before) continue;
            up = up > 2.4f ? 0.4f : up + 0.15f;
            player.LookAt(bin + Vec3(0, up, 0));
        }
        player.Release(Verb::Use);
        ASSERT_TRUE(fire.IsCleared()) << index;
        if (index == 0) {
            EXPECT_EQ(task.SubTaskCompletedCount(), 1) << "one of two out";
            EXPECT_FALSE(Marked(fire.Owner()));
            EXPECT_TRUE(Marked(fires[1]->Owner()));
        }
    }
    EXPECT_TRUE(player.WaitUntil([] { return !IsRunning("bar_fires"); }, 2));
    EXPECT_GE(Get<MoneySystem>().CurrentMoney(), money + 60);
    Player::TakePicture("barman_fires_done");
}

TEST_F(BarChoresByTouch, TheFiresJobLightsTheSecondBinAgainIfBothWereOutBeforeItWasGiven) {
    ReopenWith(true, {"bar_restroom"});
    const std::vector<Ref<TrashFire>>& fires = Get<TrashFireLogic>().TrashFires();
    ASSERT_EQ(fires.size(), 2u);
    // Put out before the barman asks, as a player who came by the restroom first would have done.
    for (const Ref<TrashFire>& fire : fires) fire->Clear();
    player.Wait(0.5f);
    ASSERT_TRUE(fires[0]->IsCleared() && fires[1]->IsCleared());
    FetchQuest("bar_fires");
    EXPECT_TRUE(fires[0]->IsCleared());
    EXPECT_FALSE(fires[1]->IsCleared()) << "the second bin burns again";
    EXPECT_TRUE(Marked(fires[1]->Owner()));
}

TEST_F(BarChoresByTouch, TheRubbishJobCountsEachPieceLetFallIntoTheBin) {
    ReopenWith(true, {"bar_restroom", "bar_fires"});
    FetchQuest("bar_rubbish");
    const auto& task = *Player::Find("Guests/Barman/Giver/Rubbish/Bin").GetComponent<ThrowToTrashTask>();
    const TrashCan& bin = Get<TrashCan>();
    const int money = Get<MoneySystem>().CurrentMoney();

    // The lid up with the pedal, and then three pieces tossed in from a step away.
    OpenTheBin(player, bin);
    ASSERT_TRUE(bin.IsOpen());
    ASSERT_NO_FATAL_FAILURE(TossThreeCupsIn(player, bin, task));
    EXPECT_TRUE(player.WaitUntil([] { return !IsRunning("bar_rubbish"); }, 2));
    EXPECT_GE(Get<MoneySystem>().CurrentMoney(), money + 40);
}

// The litter lying about the club is the rubbish he means: when the job begins, pieces of it are marked, and one
// taken up and thrown into the open bin counts.
// Those marked are the pieces nearest the bin, even when the heap by it was laid out afresh after the others.
TEST_F(BarChores, TheRubbishJobMarksTheLitterLyingAboutAndCountsAPieceThrownIntoTheBin) {
    ReopenWith(true, {"bar_restroom", "bar_fires"});
    const TrashCan& bin = Get<TrashCan>();
    player.Wait(0.5f);
    for (SceneObject* heap :
         {&Player::Find("Messes/Trash/JanitorRoom/Heap1"), &Player::Find("Messes/Trash/JanitorRoom/Heap2")}) {
        if (!heap->IsActive()) continue;
        heap->SetActive(false);
        heap->SetActive(true);
    }
    FetchQuest("bar_rubbish");
    const auto& task = *Player::Find("Guests/Barman/Giver/Rubbish/Bin").GetComponent<ThrowToTrashTask>();
    std::vector<Ref<Pickup>> lying;
    for (const Ref<Pickup>& piece : FindComponents<Pickup>()) {
        if (piece->PickupType() == PickupTypes::Named("Litter") && piece->Owner().IsActive()) lying.push_back(piece);
    }
    ASSERT_GE(lying.size(), 5u);
    std::ranges::sort(lying, {}, [&](const Ref<Pickup>& piece) {
        return DistanceSquared(piece->Owner().Position(), bin.Owner().Position());
    });
    for (size_t nearest = 0; nearest < 5; ++nearest)
        EXPECT_TRUE(Marked(lying[nearest]->Owner())) << lying[nearest]->Owner().Path() << " is not marked";
    std::vector<Ref<Pickup>> marked(lying.begin(), lying.begin() + 5);

    // The lid up with E on its pedal.
    player.PlaceAt(bin.Owner().Position() + Vec3(0, 0, 0.9f), 180);
    player.LookAt(*bin.Owner().Find("Button"));
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([&] { return bin.IsOpen(); }, 1));
    Pickup& piece = *marked.front();
    player.PlaceAt(Flat(piece.Owner().Position()) + Vec3(0, 0, 0.6f), 180);
    player.LookAt(piece.Owner());
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([&] { return piece.CheckIsGrabbed(); }, 1.5f)) << piece.Owner().Path();
    EXPECT_TRUE(Marked(bin.Owner())) << "with a piece in the hand, the bin is marked";
    player.PlaceAt(bin.Owner().Position() + Vec3(0, 0, 1.2f), 180);
    player.LookAt(bin.Owner().Position() + Vec3(0, 0.3f, 0));
    player.Wait(0.3f);
    player.Press(Verb::Throw);
    EXPECT_TRUE(player.WaitUntil([&] { return task.SubTaskCompletedCount() == 1; }, 2))
        << "the piece in the bin counts";
}

TEST_F(BarChoresByTouch, ThePostersJobMarksTheNearestPosterAndIsDoneWithOneTornDown) {
    ReopenWith(true, {"bar_restroom", "bar_fires", "bar_rubbish"});
    FetchQuest("bar_posters");
    const auto& task = *Player::Find("Guests/Barman/Giver/Posters/Tear").GetComponent<TearPosterTask>();
    ASSERT_TRUE(task.TargetPoster());
    Poster& poster = *task.TargetPoster();
    EXPECT_TRUE(poster.IsConnected());
    EXPECT_TRUE(Marked(poster.Owner()));

    const int money = Get<MoneySystem>().CurrentMoney();
    ASSERT_NO_FATAL_FAILURE(TearOffTheWall(player, poster));
    EXPECT_FALSE(poster.IsConnected());
    EXPECT_TRUE(player.WaitUntil([] { return !IsRunning("bar_posters"); }, 2));
    EXPECT_GE(Get<MoneySystem>().CurrentMoney(), money + 30);
    EXPECT_FALSE(Marked(poster.Owner()));
}

TEST_F(BarChoresByTouch, TheCockroachesJobMarksThoseNearestToHimAndIsDoneWithThreeKilled) {
    ReopenWith(true, {"bar_restroom", "bar_fires", "bar_rubbish", "bar_posters"});
    FetchQuest("bar_cockroaches");
    const auto& task = *Player::Find("Guests/Barman/Giver/Cockroaches/Kill").GetComponent<KillCockroachTask>();
    ASSERT_EQ(task.HintedCockroaches().size(), 3u) << "enough of them are brought out";
    for (const Ref<Cockroach>& cockroach : task.HintedCockroaches()) EXPECT_TRUE(Marked(cockroach->Owner()));
    const int money = Get<MoneySystem>().CurrentMoney();

    // Caught one by one, the nearest marked first, and squeezed in the hand.
    ASSERT_NO_FATAL_FAILURE(KillThreeMarkedCockroaches(player, task));
    EXPECT_TRUE(player.WaitUntil([] { return !IsRunning("bar_cockroaches"); }, 2));
    EXPECT_GE(Get<MoneySystem>().CurrentMoney(), money + 50);
}

TEST_F(BarChoresByTouch, TheCrumbsJobScattersCrumbsOnTheCounterAndIsDoneOnceTheyAreVacuumed) {
    ReopenWith(true, {"bar_restroom", "bar_fires", "bar_rubbish", "bar_posters", "bar_cockroaches"});
    FetchQuest("bar_crumbs");
    const auto& task = *Player::Find("Guests/Barman/Giver/Crumbs/Vacuum").GetComponent<CleanFoodCrumbTask>();
    const Ref<ActorFoodCrumblePoint> crumbs = task.TargetCrumblePoint();
    ASSERT_TRUE(crumbs);
    EXPECT_GT(crumbs->ActiveCrumbCount(), 0);
    EXPECT_FALSE(crumbs->IsCleared());
    EXPECT_TRUE(Marked(crumbs->Owner()));
    const int money = Get<MoneySystem>().CurrentMoney();

    VacuumTheCounter(player);
    EXPECT_TRUE(player.WaitUntil([&] { return !IsRunning("bar_crumbs"); }, 8)) << crumbs->ActiveCrumbCount() << " left";
    player.Release(Verb::Use);
    EXPECT_TRUE(crumbs->IsCleared());
    EXPECT_GE(Get<MoneySystem>().CurrentMoney(), money + 30);
}

// On a busy evening the guests' meals want more crumbs than the pool holds, and it takes back those that lie about:
// one of the job's own, taken for a meal across the hall, is not waited for, and the rest vacuumed up do the job.
TEST_F(BarChoresByTouch, TheCrumbsJobIsDoneWithThoseLeftWhenAMealTakesOneOfItsCrumbs) {
    ReopenWith(true, {"bar_restroom", "bar_fires", "bar_rubbish", "bar_posters", "bar_cockroaches"});
    FetchQuest("bar_crumbs");
    const auto& task = *Player::Find("Guests/Barman/Giver/Crumbs/Vacuum").GetComponent<CleanFoodCrumbTask>();
    const Ref<ActorFoodCrumblePoint> crumbs = task.TargetCrumblePoint();
    ASSERT_TRUE(crumbs);
    const int scattered = crumbs->ActiveCrumbCount();
    ASSERT_GE(scattered, 2);
    const Vec3 counter = Player::Find("Quests/Bar/Crumbs").Position();
    std::vector<Ref<SceneObject>> onTheCounter;
    for (const Ref<PickupPoolingItem>& crumb : Get<PickupPooling>().GetBusyItems(PickupTypes::Named("Crumb"))) {
        if (Distance(crumb->Owner().Position(), counter) < 0.3f) onTheCounter.emplace_back(crumb->Owner());
    }
    ASSERT_EQ(std::ssize(onTheCounter), scattered);

    // Taken as a guest's meal takes them, until one of the counter's has gone to a table in the hall.
    BitFlags crumb;
    crumb |= BitFlags(PickupTypes::Named("Crumb").Value(), false);
    bool taken = false;
    for (int take = 0; take < 60 && !taken; ++take) {
        const Ref<PickupPoolingItem> meal = Get<PickupPooling>().TryGetRandom(crumb, true);
        ASSERT_TRUE(meal);
        meal->Owner().SetPosition({-3 + 0.02f * float(take % 10), 0.05f, 3});
        taken = std::ranges::count(onTheCounter, Ref(meal->Owner())) > 0;
    }
    ASSERT_TRUE(taken);

    VacuumTheCounter(player);
    EXPECT_TRUE(player.WaitUntil([&] { return !IsRunning("bar_crumbs"); }, 8)) << crumbs->ActiveCrumbCount() << " left";
    player.Release(Verb::Use);
    EXPECT_TRUE(crumbs->IsCleared());
}

TEST_F(BarChoresByTouch, TheGumJobMarksAPatchThatItBringsOutAndIsDoneWithAnyScrapedOff) {
    ReopenWith(true, {"bar_restroom", "bar_fires", "bar_rubbish", "bar_posters", "bar_cockroaches", "bar_crumbs"});
    // Every patch of the evening's showing is scraped off first, so that the job has to bring one out.
    for (const Ref<ScrapperCleanablesContainer>& patch :
         Get<ScrapperCleanblesManager>().GumCleanablesLogic()->ScContainers()) {
        if (patch->Owner().IsActive()) patch->DisconnectAll();
    }
    player.Wait(0.5f);
    FetchQuest("bar_gum");
    const auto& task = *Player::Find("Guests/Barman/Giver/Gum/Scrape").GetComponent<CleanScrapperCleanableTask>();
    const Ref<ScrapperCleanablesContainer> gum = task.TargetGum();
    ASSERT_TRUE(gum);
    EXPECT_TRUE(gum->Owner().IsActive()) << "brought out";
    EXPECT_FALSE(gum->IsFullyDisconnected());
    EXPECT_TRUE(Marked(gum->Owner()));
    const int money = Get<MoneySystem>().CurrentMoney();

    ScrapeOff(player, *gum);
    EXPECT_TRUE(player.WaitUntil([&] { return !IsRunning("bar_gum"); }, 3)) << "scraped off";
    EXPECT_TRUE(gum->IsFullyDisconnected());
    EXPECT_GE(Get<MoneySystem>().CurrentMoney(), money + 30);
}

}  // namespace
}  // namespace fernwick::test

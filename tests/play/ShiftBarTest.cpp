#include <fstream>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Text.h"
#include "game/actors/body/carry/ActorCarryService.h"
#include "game/actors/framework/Actor.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/pool/PickupPooling.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/guests/eating/ActorEaterSitState.h"
#include "game/guests/eating/ActorFoodCrumblePoint.h"
#include "game/guests/eating/FoodCrumbModule.h"
#include "game/hud/hints/HintTargeter.h"
#include "game/messes/cockroaches/Cockroach.h"
#include "game/messes/dirt/Dirt.h"
#include "game/messes/dishwasher/Dishwasher.h"
#include "game/messes/fires/TrashFireLogic.h"
#include "game/messes/gloves/HandGlove.h"
#include "game/messes/graffiti/Graffity.h"
#include "game/messes/hands/HandAffectable.h"
#include "game/messes/hands/HandDryer.h"
#include "game/messes/plates/DirtyPlateController.h"
#include "game/messes/posters/Poster.h"
#include "game/messes/scraper/ScrapperCleanablesLogic.h"
#include "game/messes/scraper/ScrapperCleanblesManager.h"
#include "game/messes/toilets/Toilet.h"
#include "game/messes/trash/SmallTrashLogic.h"
#include "game/messes/trash/TrashCan.h"
#include "game/player/finder/ItemFinderService.h"
#include "game/progress/income/IncomeLogic.h"
#include "game/progress/save/SaveService.h"
#include "game/props/breakables/Breakable.h"
#include "game/quests/core/IQuestContainer.h"
#include "game/quests/tasks/CleanDirtTask.h"
#include "game/quests/tasks/CleanDirtyPlateTask.h"
#include "game/quests/tasks/CleanFoodCrumbTask.h"
#include "game/quests/tasks/CleanGraffityTask.h"
#include "game/quests/tasks/CleanScrapperCleanableTask.h"
#include "game/quests/tasks/CleanToiletTask.h"
#include "game/quests/tasks/DeliverPickupToZoneTask.h"
#include "game/quests/tasks/ExtinguishFireTask.h"
#include "game/quests/tasks/KillCockroachTask.h"
#include "game/quests/tasks/TearPosterTask.h"
#include "game/quests/tasks/ThrowToTrashTask.h"
#include "play/ShiftSteps.h"
#include "play/support/Bar.h"
#include "play/support/Basins.h"
#include "play/support/Crumbs.h"
#include "play/support/FinishedTutorial.h"
#include "play/support/Graffiti.h"
#include "play/support/Litter.h"
#include "play/support/Pipe.h"
#include "play/support/Plates.h"
#include "play/support/Playing.h"

namespace fernwick::test {
namespace {

/// The barman's jobs, in the order that he gives them.
constexpr std::string_view BarJobs[] = {"bar_glasses",  "bar_sick",   "bar_empties", "bar_party",     "bar_rowdy",
                                        "bar_graffiti", "bring_cake", "bar_brawl",   "bar_brawl_mop", "bar_dishes",
                                        "bar_restroom", "bar_fires",  "bar_rubbish", "bar_posters",   "bar_cockroaches",
                                        "bar_crumbs",   "bar_gum"};

template <class T>
T& Service() {
    return *Scenes::Services().Resolve<T>();
}
bool Running(std::string_view quest) {
    const Ref<Quest> running = Service<QuestSystem>().CurrentQuest();
    return running && running->QuestId() == quest;
}
bool Marked(const SceneObject& object) { return Service<HintTargeter>().IsTargetHinted(object); }
template <class Task>
Task& TaskOf(std::string_view path) {
    return *Player::Find(fmt::format("Guests/Barman/Giver/{}", path)).GetComponent<Task>();
}

/// Saves a player past the boss's night who has done every job of the barman's before `first`.
void SaveWithTheBarmansJobsBefore(const std::filesystem::path& folder, std::string_view first) {
    std::string done;
    for (std::string_view job : BarJobs) {
        if (job == first) break;
        done += fmt::format(R"({}"{}")", done.empty() ? "" : ", ", job);
    }
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "save_data.json") << fmt::format(
        R"({{"CompletedQuests": {{"boss": ["tutorial_mop", "tutorial_trash", "tutorial_cash_out",)"
        R"( "__container_completion__"], "bar": [{}]}}, "UnlockedDoors": ["janitor"], "CurrentDay": 4}})",
        done);
}

/// Up to the bar from the hall, and until he has said his piece and the job runs.
void ComeForTheJob(Player& player, std::string_view quest) {
    // From the hall's side of the bar's south end up to the rack, or from before its middle or its north end to a spot
    // along the counter beside the rack, should those who stand at the bar be in the way; anywhere along it is near
    // enough for him.
    const Vec3 starts[] = {{5.2f, 0, -3.6f}, {4.4f, 0, -0.8f}, {4.6f, 0, 0.8f}};
    const Vec3 counter[] = {AtTheBar, {6.0f, 0, -1.7f}, {6.0f, 0, 0.1f}};
    for (size_t start = 0; start < std::size(starts); ++start) {
        if (start > 0 || FlatDistance(player.Position(), AtTheBar) > 1.5f) player.PlaceAt(starts[start], 90);
        if (player.WalkNear(counter[start], 0.3f) || player.WaitUntil([&] { return Running(quest); }, 2)) break;
    }
    ASSERT_TRUE(player.WaitUntil([&] { return Running(quest); }, 20))
        << quest << " never began, the player at " << player.Position().x << " " << player.Position().z;
}

/// The stain that a job of his brought out, mopped.
void MopTheStainOf(Player& player, std::string_view task) {
    const Ref<Dirt> stain = TaskOf<CleanDirtTask>(task).TargetDirt();
    ASSERT_TRUE(stain) << task;
    EXPECT_TRUE(Marked(stain->Owner())) << task;
    player.PlaceToMop(*stain);
    player.Mop(*stain);
    EXPECT_TRUE(stain->IsCleared()) << task;
}

/// Taken from where it stands, and thrown against the janitor's lockers from before his crates.
void SmashAgainstTheLockers(Player& player, Breakable& bottle) {
    player.PlaceAt({5.7f, 0, -11.0f});
    ASSERT_NO_FATAL_FAILURE(TakeUp(player, bottle.Owner()));
    player.PlaceAt({5.7f, 0, -11.0f});
    player.LookAt({3.2f, 1.2f, -10.6f});
    player.Press(Verb::Throw);
    EXPECT_TRUE(player.WaitUntil([&] { return bottle.IsBreaked(); }, 2)) << bottle.Owner().Path();
}

/// Lets go of whatever the hand holds onto a bare bit of floor beside the player: with a chair or a stool under the
/// crosshair, Grab would take that instead. Where there is none, as before the bar's stools, a step back first.
void PutDown(Player& player) {
    for (int round = 0; round < 2; ++round) {
        for (int eighth = 0; eighth < 8; ++eighth) {
            const float turn = float(eighth) * 45 * DegToRad;
            player.LookAt(player.Position() + 0.7f * Vec3(std::sin(turn), 0, std::cos(turn)));
            player.Wait(0.1f);
            if (Service<ItemFinderService>().LookAtItem()) continue;
            player.Press(Verb::Grab);
            if (player.WaitUntil([] { return !Service<HandsGrabber>().IsGrabbed(); }, 0.5f)) return;
        }
        const float heading = player.Gaze().x * DegToRad;
        player.PlaceAt(player.Position() - 1.2f * Vec3(std::sin(heading), 0, std::cos(heading)));
    }
    FAIL() << "nowhere to put " << Player::HeldType() << " down";
}

/// Whether the crosshair, on the plate's food, finds the plate first.
bool SeesTheFood(Player& player, const DirtyPlateController& plate) {
    player.LookAt(plate.Owner().Position() + Vec3(0, 0.012f, 0));
    player.Wait(0.1f);
    const Ref<SceneObject> seen = Service<ItemFinderService>().LookAtObject();
    return seen && (seen.Get() == &plate.Owner() || seen->IsChildOf(plate.Owner()));
}

/// A step off the plate, as the plates' own tests stand; or, where a chair or whoever sits at its table hides it from
/// there, a step off it round the table by eighths, on the floor, wherever the crosshair finds it.
void StandByThePlate(Player& player, const DirtyPlateController& plate) {
    StandBy(player, plate);
    const Vec3 food = Flat(plate.Owner().Position());
    for (int eighth = 0; eighth < 8 && !SeesTheFood(player, plate); ++eighth) {
        const float turn = float(eighth) * 45 * DegToRad;
        const Vec3 spot = food + 0.8f * Vec3(std::sin(turn), 0, std::cos(turn));
        const std::optional<NavPoint> floor = Navigation::Nearest(spot, {.maxDistance = 0.3f});
        if (!floor || FlatDistance(floor->position, spot) > 0.1f) continue;
        const Vec3 to = food - spot;
        player.PlaceAt(spot, std::atan2(to.x, to.z) * RadToDeg);
    }
}

/// The barman's first six jobs, from the first night after the boss's: four glasses back on his counter, the sick and
/// the poop by his bar, three empties smashed, the party button pressed and enjoyed, a rowdy guest knocked out and
/// carried to the smoking room, and a tag painted over.
TEST_F(Shift, ANightOfTheBarmansFirstJobsGlassesSickEmptiesThePartyARowdyGuestAndATag) {
    OpenALaterNight([](const std::filesystem::path& folder) { SaveWithTheBarmansJobsBefore(folder, "bar_glasses"); },
                    0.5f);

    // Four glasses from the hall, the nearest to his counter, each set in the rack there.
    ComeForTheJob(player, "bar_glasses");
    const auto& glasses = TaskOf<DeliverPickupToZoneTask>("Glasses/Counter");
    // Three of those that he marks, and one that he does not: any glass counts.
    const std::vector<Ref<SceneObject>> hall = GlassesToBringBack(glasses);
    ASSERT_EQ(hall.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        ASSERT_NO_FATAL_FAILURE(BringBack(player, *hall[i]));
        if (i < 3) {
            EXPECT_EQ(glasses.SubTaskCompletedCount(), i + 1);
        }
    }
    EXPECT_TRUE(player.WaitUntil([] { return !Running("bar_glasses"); }, 1)) << "4/4";
    Player::TakePicture("shift_100_the_glasses_back");
    Collect();

    // The sick by his bar, mopped, and then the poop that somebody did.
    ComeForTheJob(player, "bar_sick");
    ASSERT_NO_FATAL_FAILURE(MopTheStainOf(player, "Sick/Vomit"));
    EXPECT_TRUE(player.WaitUntil([] { return Label("Quests/Hud/Panel/Text") == "Scrub up the poop"; }, 1));
    ASSERT_NO_FATAL_FAILURE(MopTheStainOf(player, "Sick/Poop"));
    EXPECT_TRUE(player.WaitUntil([] { return !Running("bar_sick"); }, 2));
    Player::TakePicture("shift_101_the_sick_mopped");
    Collect();

    // Three empties from the janitor's room, smashed against his lockers.
    ComeForTheJob(player, "bar_empties");
    // Any bottle counts, one that a guest breaks too.
    for (const char* name : {"Props/Janitor/Beer1", "Props/Janitor/Bottle", "Props/Janitor/Wine1"}) {
        if (!Running("bar_empties")) break;
        ASSERT_NO_FATAL_FAILURE(SmashAgainstTheLockers(player, *Player::Find(name).GetComponent<Breakable>()));
    }
    EXPECT_TRUE(player.WaitUntil([] { return !Running("bar_empties"); }, 2));
    player.LookAt({3.4f, 0.3f, -10.6f});
    Player::TakePicture("shift_102_the_empties_smashed");
    Collect();

    // The party button by the stage, and the party enjoyed for a while.
    ComeForTheJob(player, "bar_party");
    player.PlaceAt({4.1f, 0, 2.7f});
    player.Wait(0.3f);
    player.LookAt("PartyButton/Cap");
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    EXPECT_TRUE(player.WaitUntil([] { return Label("Quests/Hud/Panel/Text") == "Enjoy the party"; }, 1));
    player.Turn({-8, 18});
    player.Wait(0.5f);
    Player::TakePicture("shift_103_the_party");
    EXPECT_TRUE(player.WaitUntil([] { return !Running("bar_party"); }, 12)) << "enjoyed";
    Collect();

    // A rowdy one knocked out with a bottle, and carried by the hips into the smoking room.
    ComeForTheJob(player, "bar_rowdy");
    Actor& rowdy = Guest("DiscoQueen");
    ASSERT_NO_FATAL_FAILURE(KnockOut(player, rowdy));
    EXPECT_TRUE(
        player.WaitUntil([] { return Label("Quests/Hud/Panel/Text") == "Carry a guest to the smoking room"; }, 1));
    // Across the hall to the lounge; should she slip from the hand on the way she is taken up again, and knocked out
    // again should she be up meanwhile.
    const auto carrying = [] { return Service<ActorCarryService>().IsCarrying(); };
    bool across = false;
    for (int go = 0; go < 3 && !across; ++go) {
        if (!IsKnockedOut(rowdy)) {
            ASSERT_NO_FATAL_FAILURE(KnockOut(player, rowdy));
        }
        if (!carrying()) {
            ASSERT_NO_FATAL_FAILURE(TakeUpByTheHips(player, rowdy));
        }
        // Straight there first, then by the way to the restroom, round whatever was knocked over on the first way.
        if (go > 0) static_cast<void>(player.WalkNear(go == 1 ? Vec3(-5, 0, -6.6f) : Vec3(-3, 0, -2.2f), 0.4f));
        across = player.WalkNear({-6.5f, 0, -5.5f}, 0.4f) && carrying();
    }
    ASSERT_TRUE(across) << player.Position().x << " " << player.Position().z;
    // Round the lounge's table and through the door, until the card for the job done stops the walk.
    static_cast<void>(player.WalkNear({-12.5f, 0, -6.5f}, 0.4f));
    EXPECT_TRUE(player.WaitUntil([] { return !Running("bar_rowdy"); }, 1));
    Player::TakePicture("shift_104_the_rowdy_one_carried_off");
    Collect();
    player.Press(Verb::Grab);
    EXPECT_FALSE(Service<ActorCarryService>().IsCarrying());

    // The tag that he goes by is marked once the roller that Use on it brings from the shop is in the hand, and it is
    // painted over.
    ComeForTheJob(player, "bar_graffiti");
    const Ref<Graffity> target = TaskOf<CleanGraffityTask>("Graffiti/Paint").TargetGraffity();
    ASSERT_TRUE(target && target->Owner().IsActive());
    const Graffity& tag = *target;
    FetchTheRollerAt(player, tag);
    EXPECT_TRUE(player.WaitUntil([&] { return Marked(tag.Owner()); }, 2));
    Player::TakePicture("shift_105_the_tag_marked");
    PaintOver(player, tag);
    EXPECT_EQ(Player::HeldType(), "PaintRoller");
    EXPECT_TRUE(tag.FullyPainted());
    EXPECT_TRUE(player.WaitUntil([] { return !Running("bar_graffiti"); }, 2));
    Player::TakePicture("shift_105_the_tag_painted_over");
    Collect();
    EXPECT_TRUE(Service<SaveService>().IsQuestComplete("bar", "bar_graffiti"));
}

/// His next three, on another night: the bouncer's cake carried to the door, and two guests knocked out on the dance
/// floor and the mess after them mopped.
TEST_F(Shift, ANightOfTheBarmansNextJobsTheBouncersCakeAndTheBrawlMoppedUp) {
    OpenALaterNight([](const std::filesystem::path& folder) { SaveWithTheBarmansJobsBefore(folder, "bring_cake"); },
                    0.5f);

    // The cake from the kitchen's worktop, carried whole down the hall to the bouncer at the door.
    ComeForTheJob(player, "bring_cake");
    SceneObject& cake = Player::Find("Quests/Bar/Cake");
    ASSERT_TRUE(cake.IsActive());
    player.PlaceAt({12.7f, 0, -5.5f}, 90);
    player.LookAt(cake);
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    player.Wait(0.4f);
    ASSERT_EQ(Service<HandsGrabber>().GrabbedPickup(), cake.GetComponent<Pickup>());
    ASSERT_TRUE(player.WalkNear({2.6f, 0, -6.4f}, 0.5f)) << player.Position().x << " " << player.Position().z;
    static_cast<void>(player.WalkNear({0.6f, 0, -9.2f}, 0.6f));
    EXPECT_TRUE(player.WaitUntil([] { return !Running("bring_cake"); }, 1));
    EXPECT_FALSE(cake.GetComponent<Breakable>()->IsBreaked());
    Player::TakePicture("shift_106_the_cake_to_the_bouncer");
    Collect();
    // The question that follows the cake's card, let go by.
    SceneObject& rateUs = Player::Find("Quests/RateUs/Dialog");
    ASSERT_TRUE(player.WaitUntil([&] { return rateUs.IsActive(); }, 8)) << "asked for a rating";
    player.Wait(0.5f);
    player.Tap(*rateUs.Find("Card/No"));
    ASSERT_TRUE(player.WaitUntil([&] { return !rateUs.IsActive(); }, 1));
    ASSERT_NO_FATAL_FAILURE(PutDown(player));

    // Two of them knocked out on the dance floor; the mess after the brawl follows at once.
    ComeForTheJob(player, "bar_brawl");
    // Any two on the floor will do: one that a bottle knocks over beside the one it was thrown at counts too.
    const auto brawled = [] { return !Running("bar_brawl"); };
    ASSERT_NO_FATAL_FAILURE(KnockOut(player, Guest("Raver"), brawled));
    Actor& queen = Guest("DiscoQueen");
    if (!brawled()) {
        ASSERT_TRUE(player.WaitUntil([&] { return Abs(Feet(queen).x) < 2.8f && Abs(Feet(queen).z) < 2.8f; }, 30))
            << "the disco queen back on the floor";
        ASSERT_NO_FATAL_FAILURE(KnockOut(player, queen, brawled));
    }
    EXPECT_TRUE(player.WaitUntil([] { return Running("bar_brawl_mop"); }, 2));
    EXPECT_TRUE(Service<SaveService>().IsQuestComplete("bar", "bar_brawl"));
    Player::TakePicture("shift_107_the_brawl");
    Collect();
    ASSERT_NO_FATAL_FAILURE(MopTheStainOf(player, "BrawlMop/Vomit"));
    ASSERT_NO_FATAL_FAILURE(MopTheStainOf(player, "BrawlMop/Puddle"));
    EXPECT_TRUE(player.WaitUntil([] { return !Running("bar_brawl_mop"); }, 2));
    Player::TakePicture("shift_108_the_brawl_mopped");
    Collect();
}

/// His two after the brawl, on a night of their own, for guests who were knocked out on the dance floor may come after
/// the player once they are up: the dishes, and a toilet scrubbed.
TEST_F(Shift, ANightOfTheBarmansKitchenAndRestroomJobsTheDishesAndAToilet) {
    OpenALaterNight([](const std::filesystem::path& folder) { SaveWithTheBarmansJobsBefore(folder, "bar_dishes"); },
                    0.5f);

    // Both gloves on, the plate that he marks scrubbed, and his own from the bar into the dishwasher.
    ComeForTheJob(player, "bar_dishes");
    SceneObject& his = Player::Find("Quests/Bar/Plate");
    ASSERT_TRUE(his.IsActive());
    for (const char* glove : {"Kitchen/GloveRight", "Kitchen/GloveLeft"}) {
        const HandGlove& each = *Player::Find(glove).GetComponent<HandGlove>();
        PutOn(player, each);
        ASSERT_TRUE(each.IsEquipped()) << glove;
    }
    EXPECT_TRUE(player.WaitUntil([] { return Label("Quests/Hud/Panel/Text") == "Scrub a dirty plate"; }, 1));
    const Ref<DirtyPlateController> dirty = TaskOf<CleanDirtyPlateTask>("Dishes/Scrub").TargetPlate();
    ASSERT_TRUE(dirty);
    // Again, should somebody step in the way meanwhile.
    bool scrubbed = false;
    for (int go = 0; go < 2 && !scrubbed; ++go) {
        StandByThePlate(player, *dirty);
        scrubbed = ScrubClean(player, *dirty, 8);
    }
    ASSERT_TRUE(scrubbed) << dirty->Owner().Path();
    EXPECT_TRUE(player.WaitUntil([] { return Marked(Player::Find("Quests/Bar/Plate")); }, 1));
    ASSERT_NO_FATAL_FAILURE(PutDown(player));
    ASSERT_NO_FATAL_FAILURE(TakeHisPlate(player, his));
    AimIntoTheDishwasher(player);
    player.Press(Verb::Throw);
    EXPECT_TRUE(player.WaitUntil([] { return !Running("bar_dishes"); }, 3));
    EXPECT_EQ(Service<Dishwasher>().GetDishWasherContainer()->Pickups().size(), 1u);
    Player::TakePicture("shift_109_the_plate_in_the_dishwasher");
    Collect();

    // The toilet that he marks, scrubbed with the brush.
    ComeForTheJob(player, "bar_restroom");
    const Ref<Toilet> toilet = TaskOf<CleanToiletTask>("Restroom/Scrub").TargetToilet();
    ASSERT_TRUE(toilet);
    EXPECT_TRUE(Marked(toilet->Owner()));
    // A guest may be sitting on it: the player waits outside the cabin for him to be done.
    const auto taken = [&] {
        return std::ranges::any_of(FindComponents<Actor>(), [&](const Ref<Actor>& guest) {
            return FlatDistance(Feet(*guest), toilet->Owner().Position()) < 0.8f;
        });
    };
    player.PlaceAt(Flat(toilet->Owner().Position()) + Vec3(0, 0, 2.2f), 180);
    EXPECT_TRUE(player.WaitUntil([&] { return !taken(); }, 60)) << "the cabin is free";
    EXPECT_TRUE(ScrubTheBowl(player, *toilet));
    EXPECT_EQ(Player::HeldType(), "ToiletBrush");
    EXPECT_TRUE(player.WaitUntil([] { return !Running("bar_restroom"); }, 1));
    Player::TakePicture("shift_110_the_toilet_scrubbed");
    Collect();
}

/// The rest of his line, on a later night: the restroom's fires put out and its smoke cleared by the fan, three pieces
/// of rubbish in the bin, a poster torn down, three cockroaches killed, the crumbs on his counter vacuumed and the gum
/// on his bar scraped off, and then no more.
TEST_F(Shift, ANightOfTheBarmansLastJobsFiresRubbishAPosterCockroachesCrumbsAndGum) {
    OpenALaterNight([](const std::filesystem::path& folder) { SaveWithTheBarmansJobsBefore(folder, "bar_fires"); },
                    0.5f);

    // Both burning bins of the restroom, put out with the shop's extinguisher; and then the fan, which clears the
    // smoke that they left.
    ComeForTheJob(player, "bar_fires");
    const std::vector<Ref<TrashFire>>& fires = Service<TrashFireLogic>().TrashFires();
    ASSERT_EQ(fires.size(), 2u);
    player.TakeFromShop("Extinguisher");
    for (int index = 0; index < 2; ++index) {
        const Vec3 bin = fires[index]->Owner().Position();
        PutOut(player, *fires[index], Flat(bin) + (index == 0 ? Vec3(0.9f, 0, -0.45f) : Vec3(0.7f, 0, -0.45f)));
        ASSERT_TRUE(fires[index]->IsCleared()) << index;
    }
    EXPECT_TRUE(player.WaitUntil([] { return !Running("bar_fires"); }, 2));
    Player::TakePicture("shift_111_the_fires_out");
    Collect();
    TrashFireLogic& smoke = Service<TrashFireLogic>();
    EXPECT_EQ(smoke.ClearProgress(), 0) << "the smoke stays until the fan clears it";
    player.PlaceAt({-6, 0, -8.8f}, 0);
    player.LookAt("Messes/TrashFires/FanSwitch/Button");
    player.Wait(0.2f);
    player.Tap(Player::Find("Messes/TrashFires/FanSwitch/Button"));
    EXPECT_TRUE(player.WaitUntil([&] { return smoke.ClearProgress() == 1; }, 2)) << "the smoke cleared";
    player.Turn({180, 0});
    player.Wait(0.3f);
    Player::TakePicture("shift_112_the_smoke_cleared");
    PutDown(player);

    // Three pieces of rubbish let fall into the bin by the janitor's door, its lid up with the pedal.
    ComeForTheJob(player, "bar_rubbish");
    const auto& rubbish = TaskOf<ThrowToTrashTask>("Rubbish/Bin");
    const TrashCan& bin = Service<TrashCan>();
    OpenTheBin(player, bin);
    ASSERT_TRUE(bin.IsOpen()) << "the lid is up";
    ASSERT_NO_FATAL_FAILURE(TossThreeCupsIn(player, bin, rubbish));
    EXPECT_TRUE(player.WaitUntil([] { return !Running("bar_rubbish"); }, 2));
    Player::TakePicture("shift_113_the_rubbish_in_the_bin");
    Collect();

    // The poster that he marks, torn down.
    ComeForTheJob(player, "bar_posters");
    const Ref<Poster> poster = TaskOf<TearPosterTask>("Posters/Tear").TargetPoster();
    ASSERT_TRUE(poster && poster->IsConnected());
    EXPECT_TRUE(Marked(poster->Owner()));
    ASSERT_NO_FATAL_FAILURE(TearOffTheWall(player, *poster));
    EXPECT_TRUE(player.WaitUntil([] { return !Running("bar_posters"); }, 2));
    Player::TakePicture("shift_114_the_poster_torn_down");
    Collect();
    ASSERT_NO_FATAL_FAILURE(PutDown(player));

    // Three of the cockroaches that he marks, caught one by one and squeezed in the hand.
    ComeForTheJob(player, "bar_cockroaches");
    const auto& kill = TaskOf<KillCockroachTask>("Cockroaches/Kill");
    ASSERT_EQ(kill.HintedCockroaches().size(), 3u);
    ASSERT_NO_FATAL_FAILURE(KillThreeMarkedCockroaches(player, kill));
    EXPECT_TRUE(player.WaitUntil([] { return !Running("bar_cockroaches"); }, 2));
    Player::TakePicture("shift_115_the_cockroaches_killed");
    Collect();

    // The crumbs that he scatters on his counter, vacuumed up with the shop's hand vacuum.
    ComeForTheJob(player, "bar_crumbs");
    // The evening's gum is scraped off meanwhile, so that his last job has to bring out its own: he gives it as soon as
    // the player is at his bar again.
    for (const Ref<ScrapperCleanablesContainer>& patch :
         Service<ScrapperCleanblesManager>().GumCleanablesLogic()->ScContainers()) {
        if (patch->Owner().IsActive()) patch->DisconnectAll();
    }
    const Ref<ActorFoodCrumblePoint> crumbs = TaskOf<CleanFoodCrumbTask>("Crumbs/Vacuum").TargetCrumblePoint();
    ASSERT_TRUE(crumbs && crumbs->ActiveCrumbCount() > 0);
    VacuumTheCounter(player);
    static_cast<void>(player.WaitUntil([] { return !Running("bar_crumbs"); }, 8));
    // What somebody standing at the counter keeps out of the vacuum's reach from there, or knocks onto the floor
    // before it (on evening 33 one lay two metres off), the player goes after from beside them, crumb by crumb.
    const Vec3 counter = Player::Find("Quests/Bar/Crumbs").Position();
    for (int frame = 0; frame < 160 && Running("bar_crumbs"); ++frame) {
        const std::vector<Ref<VacuumableObject>> left = CrumbsLying(counter, 3);
        if (left.empty()) break;
        const Vec3 crumb = left.front()->Owner().Position();
        if (frame % 20 == 0) player.PlaceAt({crumb.x - 0.8f, 0, crumb.z + (frame % 40 == 0 ? 0.5f : -0.5f)}, 90);
        player.LookAt(crumb);
        player.Wait(0.05f);
    }
    EXPECT_TRUE(player.WaitUntil([] { return !Running("bar_crumbs"); }, 2)) << crumbs->ActiveCrumbCount() << " left";
    player.Release(Verb::Use);
    Player::TakePicture("shift_116_the_crumbs_vacuumed");
    Collect();
    ASSERT_NO_FATAL_FAILURE(PutDown(player));

    // His last: gum that he brings out on his bar.
    ComeForTheJob(player, "bar_gum");
    const Ref<ScrapperCleanablesContainer> gum = TaskOf<CleanScrapperCleanableTask>("Gum/Scrape").TargetGum();
    ASSERT_TRUE(gum && gum->Owner().IsActive()) << "brought out";
    // From before it or beside that, wherever none of those who stand at the bar is in the way.
    for (const float aside : {0.0f, 0.5f, -0.5f, 0.9f, -0.9f}) {
        const Vec3 at = gum->Owner().Position();
        const Vec3 out = gum->Owner().Up();
        player.PlaceAt({at.x + out.x * 1.2f - out.z * aside, 0, at.z + out.z * 1.2f + out.x * aside});
        player.LookAt(at);
        player.Wait(0.1f);
        const std::optional<RaycastHit> first = Physics::Linecast(player.EyePosition(), at);
        if (first && first->collider->Owner().GetComponentInParent<Actor>()) continue;
        ScrapeOff(player, *gum, aside);
        if (player.WaitUntil([] { return !Running("bar_gum"); }, 1)) break;
    }
    ASSERT_TRUE(player.WaitUntil([] { return !Running("bar_gum"); }, 3)) << "scraped off";
    Player::TakePicture("shift_117_the_gum_scraped_off");
    Collect();
    // That was the last of his line: nobody calls the player over again.
    player.Wait(3);
    EXPECT_FALSE(Service<QuestSystem>().CurrentQuest());
    EXPECT_FALSE(Service<QuestSystem>().CurrentComeToContainer()) << "a new job is waiting";
    for (std::string_view job : BarJobs)
        EXPECT_TRUE(Service<SaveService>().IsQuestComplete("bar", std::string(job))) << job;
}

/// The messes that the rest of the shift leaves alone, on another night: the crumbs of a guest's meal vacuumed off her
/// table, the janitor's heap of litter vacuumed up, and the hands washed at a basin of the restroom and dried under its
/// dryer.
TEST_F(Shift, AnotherNightThePlayerVacuumsAMealsCrumbsAndTheLitterAndWashesAndDriesHisHands) {
    OpenALaterNight();

    // Olga's meal at the hall's south booth: what falls on the table before her, vacuumed up once she has eaten. The
    // player waits at the back of the janitor's room, out of her sight, for a guest who faces him may break off her
    // meal to pass a remark.
    Actor& olga = Guest("Olga");
    ASSERT_TRUE(player.WaitUntil([&] { return olga.GetTemp<bool>(ActorTempValues::IsSeated); }, 15)) << "she sits";
    Machine(olga).ChangeState(ActorStates::IdleEaterSit);
    const Ref<ActorFoodCrumblePoint> meal =
        olga.Owner().Find("**/Eat")->GetComponent<ActorEaterSitState>()->CurrentCrumblePoint();
    ASSERT_TRUE(meal);
    ASSERT_TRUE(player.WaitUntil([&] { return meal->ActiveCrumbCount() >= 2; }, 12)) << "her crumbs fall";
    Machine(olga).ChangeState(ActorStates::IdleSitting);
    const int vacuumed = Service<IncomeLogic>().GetCount(IncomeType::CrumbeRemove);
    ASSERT_NO_FATAL_FAILURE(VacuumUpBefore(player, olga));
    EXPECT_TRUE(meal->IsCleared());
    EXPECT_EQ(Service<IncomeLogic>().GetCount(IncomeType::CrumbeRemove), vacuumed + 1);
    player.LookAt(olga.GetModule<FoodCrumbModule>()->GetTargetPosition());
    player.Wait(0.2f);
    Player::TakePicture("shift_118_the_crumbs_vacuumed_off_her_table");

    // The heap of litter in the janitor's room, swallowed by the same vacuum.
    Ref<SmallTrashPack> heap;
    for (const SmallTrashPacksByArea& area : Service<SmallTrashLogic>().SmallTrashPacksByAreas()) {
        if (area.Zone().Name() == "JanitorRoom" && !area.Active().empty())
            heap = area.Active().front().As<SmallTrashPack>();
    }
    ASSERT_TRUE(heap && !ShownOf(*heap).empty()) << "a heap on show";
    const std::vector<Ref<VacuumableObject>> pieces = ShownOf(*heap);
    StepUpTo(player, *heap);
    player.Hold(Verb::Use);
    player.Wait(0.6f);
    SweepRound(player, *heap);
    EXPECT_TRUE(SwallowTheRest(player, pieces)) << "every piece is in";
    EXPECT_EQ(Player::HeldType(), "HandVacuum");
    Player::TakePicture("shift_119_the_litter_vacuumed");
    player.Release(Verb::Use);
    ASSERT_NO_FATAL_FAILURE(PutDown(player));

    // The hands wetted at the middle basin, with the pipe mended as a player who has mended it left it, and dried
    // under the dryer by the door.
    RefitThePipe();
    const HandAffectable& hand =
        *Player::Find("Player/Janitor/Head/Camera/HandRig/WetHand").GetComponent<HandAffectable>();
    const SceneObject& sink = Player::Find("Club/Restroom/Sink2");
    StandAtTheBasin(player, sink);
    player.Hold(Verb::Use);
    player.Wait(2);
    Player::TakePicture("shift_120_the_hands_washed");
    player.Release(Verb::Use);
    EXPECT_GT(hand.Wetness(), 0.5f) << "wet";
    const HandDryer& dryer = *Player::Find("Club/Restroom/Dryer1").GetComponent<HandDryer>();
    player.PlaceAt(Flat(dryer.Owner().Position()) + Vec3(0, 0, -0.55f), 180);
    player.LookAt(dryer.Owner().Position() + Vec3(0, -0.2f, -0.15f));
    EXPECT_TRUE(player.WaitUntil([&] { return dryer.IsActive(); }, 1)) << "the hand is under it";
    player.Wait(0.3f);
    Player::TakePicture("shift_121_the_hands_dried");
    EXPECT_TRUE(player.WaitUntil([&] { return hand.Wetness() == 0; }, 2)) << "dry";
}

}  // namespace
}  // namespace fernwick::test

#include <fstream>

#include "game/actors/body/carry/ActorCarryService.h"
#include "game/actors/body/freeze/FreezModule.h"
#include "game/actors/body/hits/FireAffectModule.h"
#include "game/actors/body/shock/ShockerModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/references/RagdollHitReciever.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/aquarium/shark/AquariumSharkTransition.h"
#include "game/aquarium/shark/Shark.h"
#include "game/aquarium/shark/SharkHandBiteHandler.h"
#include "game/aquarium/zone/AquariumZone.h"
#include "game/club/dj/DJDesk.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/pool/PickupPooling.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/grab/sockets/SocketJoint.h"
#include "game/guests/staff/ActorSingerIdleState.h"
#include "game/guests/staff/IdleDrummerState.h"
#include "game/hud/hints/HintTargeter.h"
#include "game/messes/cockroaches/Cockroach.h"
#include "game/messes/cockroaches/CockroachesLogic.h"
#include "game/messes/cockroaches/RandomizedPathRepeater.h"
#include "game/messes/dirt/DirtsLogic.h"
#include "game/messes/fires/TrashFireLogic.h"
#include "game/messes/graffiti/GraffityLogic.h"
#include "game/messes/pipes/ToiletTube.h"
#include "game/messes/pipes/ToiletWaterSystem.h"
#include "game/messes/plates/DirtyPlateController.h"
#include "game/messes/plates/DirtyPlatesManager.h"
#include "game/messes/posters/Poster.h"
#include "game/messes/posters/PostersLogic.h"
#include "game/messes/scraper/ScrapperCleanable.h"
#include "game/messes/scraper/ScrapperCleanablesLogic.h"
#include "game/messes/scraper/ScrapperCleanblesManager.h"
#include "game/messes/toilets/Toilet.h"
#include "game/messes/trash/TrashCan.h"
#include "game/messes/trash/TrashThrowSystem.h"
#include "game/minigames/billiards/aim/BilliardAimConfig.h"
#include "game/minigames/billiards/aim/BilliardAimController.h"
#include "game/minigames/billiards/balls/BilliardBall.h"
#include "game/minigames/billiards/game/BilliardEvent.h"
#include "game/minigames/billiards/table/BilliardLogic.h"
#include "game/minigames/bowling/BowlingAimArrow.h"
#include "game/minigames/bowling/BowlingEvent.h"
#include "game/minigames/bowling/ball/BowlingBall.h"
#include "game/minigames/boxing/BoxingEvent.h"
#include "game/minigames/darts/DartsAimMarker.h"
#include "game/minigames/darts/DartsEvent.h"
#include "game/minigames/darts/DartsLogic.h"
#include "game/minigames/darts/Drotic.h"
#include "game/minigames/dj/DjBoothEvent.h"
#include "game/minigames/dj/DjNoteController.h"
#include "game/minigames/drums/DrumNoteView.h"
#include "game/minigames/drums/DrumRhythmController.h"
#include "game/minigames/drums/DrumsEvent.h"
#include "game/painting/progress/PaintableContainer.h"
#include "game/player/camera/CameraService.h"
#include "game/player/camera/PlayerCamera.h"
#include "game/player/finder/ItemFinderService.h"
#include "game/progress/income/IncomeLogic.h"
#include "game/progress/money/MoneySystem.h"
#include "game/progress/save/SaveService.h"
#include "game/props/breakables/Breakable.h"
#include "game/publisher/Orsway.h"
#include "game/quests/core/IQuestContainer.h"
#include "game/quests/core/Quest.h"
#include "game/quests/core/QuestSystem.h"
#include "game/quests/reward/RewardPopup.h"
#include "game/quests/tasks/CleanScrapperCleanableTask.h"
#include "game/spatial/distance/DistanceCheckAgent.h"
#include "game/vip/event/VipPoleDanceBossEvent.h"
#include "game/vip/minigame/VipMinigameTarget.h"
#include "game/vip/minigame/VipTargetMinigame.h"
#include "game/vip/presentation/VipCameraRotator.h"
#include "game/visuals/outline/OutlineRenderer.h"
#include "game/weapons/fire/FirePistol.h"
#include "game/weapons/polaroid/Polaroid.h"
#include "play/ShiftSteps.h"
#include "play/support/Graffiti.h"
#include "play/support/Guests.h"
#include "play/support/Plates.h"
#include "play/support/PlayTest.h"
#include "play/support/Playing.h"
#include "play/support/Posters.h"
#include "play/support/Scraping.h"
#include "play/support/Taking.h"

namespace fernwick::test {
namespace {

constexpr Vec3 BeforeTheBoard{5.6f, 0, -9.5f};

TEST_F(Shift, ANewPlayerCleansGetsPaidBuysFightsCashesOutAndFindsItAllAgain) {
    // The title screen, and into the club.
    Scenes::LoadNow("SplashScene");
    player.Wait(0.5f);
    Player::TakePicture("shift_01_splash");
    player.Tap("Play/Pulse/Button");
    ASSERT_TRUE(RunUntil([] { return Scenes::ActiveName() == "MainScene"; }));
    player = Player(InputMode::Touch);

    // The first night is the boss's: he calls the new janitor over, and the way out to the hall stays shut.
    EXPECT_TRUE(player.WaitUntil([] { return TextOf("Quests/Hud/Panel/Text") == "A new job is waiting"; }, 1));
    player.LookAt(*Player::Find("Actors/Owner/Boss").Find("**/Head"));
    player.Wait(0.3f);
    Player::TakePicture("shift_01a_the_boss");
    FetchQuest("tutorial_mop");
    Dirt& puddle = *Player::Find("Dirt/JanitorRoom/TutorialPuddle").GetComponent<Dirt>();
    EXPECT_TRUE(player.WaitUntil([&] { return Get<HintTargeter>().IsTargetHinted(puddle.Owner()); }, 1));
    Mop(puddle);
    ASSERT_TRUE(puddle.IsCleared());
    Collect();
    EXPECT_TRUE(player.WaitUntil([] { return Money() == 20 + 5; }, 3)) << "the quest's pay and the puddle's";

    // A bag of trash to the wheelie bin in the corner.
    FetchQuest("tutorial_trash");
    Pickup& bag = *Player::Find("Quests/Tutorial/TrashBag").GetComponent<Pickup>();
    ASSERT_TRUE(player.WalkTo(bag.Owner().Position() + Vec3(0.9f, 0, 0)));
    player.LookAt(bag.Owner());
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([&] { return bag.CheckIsGrabbed(); }, 1));
    const SceneObject& mouth = Player::Find("Quests/Tutorial/Bin/Mouth");
    // Looking up on the way, so that the bag, held out in front, comes over the mouth only at the bin.
    player.LookAt(player.EyePosition() + Vec3(0, 5, 1));
    ASSERT_TRUE(player.WalkTo(mouth.Position() + Vec3(-0.42f, -mouth.Position().y, 0.42f), 0.2f));
    player.LookAt(mouth.Position() + Vec3(0, -0.2f, 0));
    player.Wait(0.3f);
    Player::TakePicture("shift_01b_the_bag_over_the_bin");
    player.Press(Verb::Grab);
    Collect();
    EXPECT_TRUE(player.WaitUntil([] { return Money() == 20 + 5 + 20; }, 3));

    // Then the cash-out, which ends the first night.
    FetchQuest("tutorial_cash_out");
    ASSERT_TRUE(player.WalkTo(BeforeTheBoard));
    player.LookAt("Switch/CashOut");
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    Collect();
    ASSERT_TRUE(RunUntil([] { return Scenes::ActiveName() == "NextDayScene"; }));
    ASSERT_TRUE(RunUntil([] { return Scenes::ActiveName() == "MainScene"; }));
    player = Player(InputMode::Touch);
    const int pay = Money();
    EXPECT_EQ(pay, 20 + 5 + 20 + 30);

    // The next night is the player's own. The first mess is marked right by the door: the mop comes for it, and it
    // pays.
    Dirt& vomit = *Player::Find("Dirt/JanitorRoom/Vomit1").GetComponent<Dirt>();
    EXPECT_TRUE(player.WaitUntil([&] { return Get<HintTargeter>().IsTargetHinted(vomit.Owner()); }, 2));
    Player::TakePicture("shift_02_club");
    Mop(vomit);
    ASSERT_TRUE(vomit.IsCleared());
    EXPECT_EQ(Player::HeldType(), "Mop");
    player.Wait(0.4f);
    Player::TakePicture("shift_03_cleaned_and_paid");
    ASSERT_TRUE(player.WaitUntil([&] { return Money() == pay + 7; }, 3));

    // Too little for the sponge: the offer's advertisements pay towards it, and then it is bought.
    ASSERT_TRUE(player.WalkTo({5, 0, -12.3f}));
    player.LookAt("Shop/Sponge/Tool");
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    EXPECT_TRUE(Player::Find("Shop/Sponge/Offer").IsActive());
    EXPECT_TRUE(Player::Find("Notices/NotEnoughMoney").IsActive());
    player.Wait(0.4f);
    Player::TakePicture("shift_04_not_enough_money");
    int ads = 0;
    while (Money() < 90) {
        if (!Player::Find("Shop/Sponge/Offer").IsActive()) player.Press(Verb::Grab);
        player.Press(Verb::Grab);
        ASSERT_TRUE(player.WaitUntil(Orsway::IsRewardedShowing, 1));
        ASSERT_TRUE(player.WaitUntil([] { return !Orsway::IsRewardedShowing(); }, 8));
        player.Wait(1);
        ++ads;
    }
    player.Press(Verb::Grab);
    player.Wait(0.5f);
    EXPECT_EQ(Player::HeldType(), "Sponge");
    EXPECT_GT(ads, 0);
    const int rest = pay + 7 + 25 * ads - 90;
    EXPECT_EQ(Money(), rest);
    // The notice from the last press before the money was there goes by itself, and the counter runs down to the rest.
    EXPECT_TRUE(player.WaitUntil(
        [&] {
            return !Player::Find("Notices/NotEnoughMoney").IsActive() &&
                   TextOf("**/Money/Counter/Number") == fmt::format("<sprite=0> {}", rest);
        },
        4));
    Player::TakePicture("shift_05_bought_the_sponge");

    // The dried mud at the shop's foot wants agent first. The spray comes for it, and lands where the player looks
    // from a step back; then it wipes like any other stain.
    Dirt& crust = *Player::Find("Dirt/JanitorRoom/Crust1").GetComponent<Dirt>();
    const Vec3 crustCenter = crust.Owner().Position();
    ASSERT_TRUE(crust.Owner().IsActive() && !crust.IsCleared());
    ASSERT_TRUE(player.WalkTo(crustCenter + Vec3(0, 0, 1.1f)));
    player.LookAt(crustCenter);
    player.Press(Verb::Use);
    EXPECT_EQ(Player::HeldType(), "Spray");
    ASSERT_TRUE(player.WalkTo(crustCenter + Vec3(0, 0, 1.6f)));
    player.LookAt(crustCenter);
    player.Hold(Verb::Use);
    EXPECT_TRUE(player.WaitUntil([&] { return !crust.GetComponent<PaintableContainer>()->IsDirty(); }, 2));
    Player::TakePicture("shift_05b_sprayed_the_crust");
    player.Release(Verb::Use);
    Mop(crust, {0, 0, 1.05f});
    EXPECT_TRUE(crust.IsCleared());

    // A bottle from the crates, thrown at the lockers.
    Breakable& bottle = *Player::Find("Props/Janitor/Beer1").GetComponent<Breakable>();
    ASSERT_TRUE(player.WalkTo({5.7f, 0, -11.0f}));
    player.LookAt(bottle.Owner());
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    player.Wait(0.5f);
    player.LookAt({3.2f, 1.2f, -10.6f});
    player.Press(Verb::Throw);
    EXPECT_TRUE(player.WaitUntil([&] { return bottle.IsBreaked(); }, 2));
    // Down to the foot of the lockers, where the shards fell.
    player.LookAt({3.4f, 0.3f, -10.6f});
    player.Wait(0.15f);
    Player::TakePicture("shift_06_bottle_broken");

    // Out to the bar, where a beer on the head knocks the sailor out; then the sailor is carried off by the hand.
    ASSERT_TRUE(player.WalkAlong({{7, 0, -9.2f}, {7, 0, -6.8f}, {6.4f, 0, -3.7f}}));
    player.LookAt("Props/Hall/Beer1");
    player.Wait(0.3f);
    player.Press(Verb::Grab);
    player.Wait(0.6f);
    Actor& sailor = *Player::Find("Sailor").GetComponent<Actor>();
    const auto knockedOut = [&] { return sailor.GetModule<StateMachineModule>()->IsState(ActorStates::Knockout); };
    // Some evenings the waitress bumps into him on her round and he squares up to her, following her along the bar,
    // where the beer, still rising from the hand, would pass over his head. He is back at his place at the bar,
    // standing at ease, and stays there while the player comes up, so that the beer meets him from arm's length.
    sailor.GetModule<LocomotionAnimatorModule>()->Stop();
    ASSERT_TRUE(PutAt(sailor, {5.85f, 0, -2.15f}, Euler(0, 95, 0))) << "the sailor is on his feet";
    Machine(sailor).ChangeState(ActorStates::Idle);
    Machine(sailor).LockState();
    // From beside the sailor at the bar, round the two who stand talking on its other side.
    ASSERT_TRUE(player.WalkTo({6.4f, 0, -2.6f}));
    Machine(sailor).UnlockState();
    const SceneObject& head = *sailor.Owner().Find("Body/**/Head");
    const auto aim = [&] { return head.Position() + Vec3(0, 0.04f, 0); };
    player.LookAt(aim());
    player.Wait(0.2f);
    const Ref<SceneObject> aimed = player.ThrowAt(aim);
    EXPECT_TRUE(aimed && aimed->IsChildOf(sailor.Owner()))
        << "the crosshair was on " << (aimed ? aimed->Path() : "nothing");
    ASSERT_TRUE(player.WaitUntil(knockedOut, 2));
    player.Wait(2);
    SceneObject& hips = *sailor.Owner().Find("Ragdoll/**/HipsBody");
    player.LookAt(hips);
    Player::TakePicture("shift_07_knocked_out");
    SceneObject& hand = *sailor.Owner().Find("Ragdoll/**/RightHandBody");
    // Within reach of the hand, from whichever side the guests standing round it leave free. One who stands at the bar
    // beside the player may stop the straight way a few millimetres short, as Rosa does on some evenings: the hand is
    // taken from there when it is in reach, and a way round them takes longer than he lies.
    const bool near = player.WalkTo(hand.Position(), 1.2f);
    player.LookAt(hand);
    player.Wait(0.05f);
    ASSERT_TRUE(near || Get<ItemFinderService>().LookAtObject() == &hand) << "the hand within reach";
    // Fallen at the player's feet, the hand may lie under a leg as seen from straight above it: a step back then,
    // quick about it, for he lies only a few seconds.
    const Vec3 fromHand = Flat(player.Position() - hand.Position());
    if (Get<ItemFinderService>().LookAtObject() != &hand && Length(fromHand) < 0.6f) {
        static_cast<void>(player.WalkTo(Flat(hand.Position()) + 0.9f * Normalized(fromHand)));
        player.LookAt(hand);
    }
    // Or his own arm lies between the eye and the hand, which is then looked at from a side round him that shows it.
    if (Get<ItemFinderService>().LookAtObject() != &hand) {
        ASSERT_TRUE(FaceLimb(player, hand)) << "the hand in sight";
    }
    player.Wait(0.15f);
    EXPECT_TRUE(hand.GetComponent<OutlineRenderer>()->IsActive()) << "the body on the floor shows that it can be taken";
    Player::TakePicture("shift_07b_outlined");
    player.Press(Verb::Grab);
    ASSERT_TRUE(Get<ActorCarryService>().IsCarrying());
    // Out from the stools along the bar and across the hall towards the staff door, round the tables and whoever
    // stands in the way.
    ASSERT_TRUE(player.WalkNear({4.6f, 0, -5.2f}, 0.3f));
    // The body swings from the hand as the view turns, so it is watched for a moment rather than caught at one.
    EXPECT_TRUE(player.WaitUntil([&] { return Distance(hips.Position(), player.EyePosition()) < 2.0f; }, 1))
        << "the body came along";
    player.Wait(0.5f);
    player.LookAt(hips);
    player.Wait(0.2f);
    Player::TakePicture("shift_08_carried_off");
    player.LookAt({3, 0.5f, -7});
    player.Press(Verb::Grab);
    EXPECT_FALSE(Get<ActorCarryService>().IsCarrying());

    // Back to the board, to cash out the night.
    ASSERT_TRUE(player.WalkNear(BeforeTheBoard, 0.5f) && player.WalkTo(BeforeTheBoard));
    player.LookAt("Switch/CashOut");
    player.Wait(0.2f);
    Player::TakePicture("shift_09_the_board");
    int cashOuts = 0;
    Get<IncomeLogic>().OnCashedOut.Add([&] { ++cashOuts; });
    player.Press(Verb::Grab);
    player.Press(Verb::Grab);
    EXPECT_EQ(cashOuts, 1) << "a second press does nothing";
    ASSERT_TRUE(RunUntil([] { return Scenes::ActiveName() == "NextDayScene"; }));
    RunSeconds(2.5f);
    Player::TakePicture("shift_10_next_day");
    EXPECT_EQ(TextOf("**/Reel/Current") + TextOf("**/Reel/Next"), "12");
    ASSERT_TRUE(RunUntil([] { return Scenes::ActiveName() == "MainScene"; }));
    player = Player(InputMode::Touch);
    Player::TakePicture("shift_11_the_next_day");

    // Quit, and start again: the money, the day and the sponge are all still there.
    Restart();
    player = Open(InputMode::Touch);
    EXPECT_EQ(Money(), rest + 3);
    EXPECT_EQ(Get<SaveService>().GetCurrentDay(), 2);
    EXPECT_FALSE(Player::Find("Shop/Sponge/Glass").IsActive());
    EXPECT_EQ(TextOf("**/Card/Total"), "$0");
    Player::TakePicture("shift_12_started_again");
}

/// A later night of the same player, round the rest of the club: the boxing machine's best, and the shotgun that its
/// case holds, fired at a guest; the flame gun on another; the restroom's burning bin put out; a game on the drums and
/// one at the DJ desk.
TEST_F(Shift, ALaterNightThePlayerWinsTheShotgunSetsTheClubAlightPutsOutAFireAndPlaysTheStage) {
    // A player who has played the boss's night and no game since, so that every case is still shut.
    Quit();
    std::ofstream(DataFolder() / "save_data.json")
        << R"({"CompletedQuests": {"boss": ["tutorial_mop", "tutorial_trash", "tutorial_cash_out",)"
           R"( "__container_completion__"]}, "UnlockedDoors": ["janitor"], "CurrentDay": 2})";
    Restart();
    player = Open(InputMode::Touch);
    player.Wait(0.3f);

    // Darts in the games room: ten throws, each as the marker crosses the bull, with a finger's lag in hand; any score
    // beats a board never played.
    DartsEvent& darts = *Player::Find("Darts/Event").GetComponent<DartsEvent>();
    const DartsLogic& board = *Player::Find("Darts/Board").GetComponent<DartsLogic>();
    const Drotic& dart = *Player::Find("Darts/GameDart").GetComponent<Drotic>();
    player.PlaceAt({-10.6f, 0, 12.2f}, 315);
    player.LookAt(Player::Find("Darts/Button/Plate"));
    ASSERT_TRUE(player.WaitUntil(Orsway::IsRewardedShowing, 6)) << "the house card";
    ASSERT_TRUE(player.WaitUntil([&] { return darts.IsPlaying(); }, 8));
    const auto onTheFace = [&](Vec3 a, Vec3 b) {
        const Vec3 normal = board.Center().Forward();
        const Vec3 apart = a - b;
        return Length(apart - Dot(apart, normal) * normal);
    };
    const auto markerAt = [] { return Player::Find("Darts/Board/MarkerParent/Marker").Position(); };
    for (int throwsLeft = 9; throwsLeft >= 0; --throwsLeft) {
        ASSERT_TRUE(player.WaitUntil([&] { return darts.IsWaitingForThrow(); }, 5));
        Vec3 last = markerAt();
        ASSERT_TRUE(player.WaitUntil(
            [&] {
                const Vec3 now = markerAt();
                const Vec3 lead = now + (now - last);
                last = now;
                return onTheFace(lead, board.Center().Position()) < 0.008f;
            },
            60));
        player.HoldFinger(Player::Find("Darts/Event/Panel/Throw"));
        player.Wait(0.05f);
        player.LiftFinger();
        ASSERT_TRUE(player.WaitUntil([&] { return dart.IsConnected(); }, 0.6f)) << "throw " << 10 - throwsLeft;
        ASSERT_TRUE(player.WaitUntil(
            [&] { return Label("Darts/Event/Panel/Card/Throws") == fmt::format("Throws: {}", throwsLeft); }, 4));
    }
    Player::TakePicture("shift_13_darts");
    const int dartsScore = darts.SessionScore();
    EXPECT_GT(dartsScore, 300);
    ASSERT_TRUE(player.WaitUntil([&] { return !darts.IsPlaying(); }, 5));
    EXPECT_EQ(Get<SaveService>().GetDartsHighScore(), dartsScore);
    // Should it meet the goal of the darts' own case, its card is let go by.
    if (player.WaitUntil([] { return Player::Find("Quests/Reward/Dialog").IsActive(); }, 2)) {
        player.Wait(0.5f);
        player.Tap(Player::Find("Quests/Reward/Dialog/Card/NoThanks"));
        ASSERT_TRUE(player.WaitUntil([] { return !Player::Find("Quests/Reward/Dialog").IsActive(); }, 2));
    }
    // The view swings back to the player, and the next advertisement comes a while after the last.
    ASSERT_TRUE(player.WaitUntil(
        [] { return !Get<CameraService>().IsEventActive() && !Get<CameraService>().IsBlending(); }, 5));
    player.Wait(1.5f);
    ASSERT_TRUE(player.WaitUntil([] { return Orsway::RewardedAvailable("event_boxing"); }, 30));

    // The boxing machine in the games room: its advertisement, then three punches in the middle of the zone.
    BoxingEvent& boxing = *Player::Find("Boxing/Event").GetComponent<BoxingEvent>();
    const Ref<Pickup> shotgun = Player::Find("Cases/Boxing/Reward").GetComponent<Pickup>();
    player.PlaceAt({-10.6f, 0, 9.5f}, 180);
    // From elsewhere, as a player comes up to it.
    player.LookAt({-9.2f, 1, 9.3f});
    player.Wait(0.2f);
    PunchThreeInTheMiddle(player, boxing);
    if (HasFatalFailure()) return;
    // Near the middle scores near a thousand; any score over the machine's 200 is its new best.
    ASSERT_TRUE(player.WaitUntil([] { return Label("Boxing/Event/Panel/Card/Score").starts_with("NEW BEST!\n"); }, 3))
        << Label("Boxing/Event/Panel/Card/Score");
    Player::TakePicture("shift_14_boxing_best");
    ASSERT_TRUE(player.WaitUntil([&] { return !boxing.IsPlaying(); }, 8));
    EXPECT_GT(Get<SaveService>().GetBoxingHighScore(), 200);

    // The goal of the shotgun's case is met: the card's advertisement puts it in the hand.
    ASSERT_TRUE(player.WaitUntil([] { return Player::Find("Quests/Reward/Dialog").IsActive(); }, 3));
    EXPECT_EQ(Label("Quests/Reward/Dialog/Card/Description"), "Punch 100 on the boxing machine");
    player.Wait(0.5f);
    player.Tap(Player::Find("Quests/Reward/Dialog/Card/Unlock"));
    ASSERT_TRUE(player.WaitUntil(Orsway::IsRewardedShowing, 2));
    ASSERT_TRUE(player.WaitUntil([] { return !Player::Find("Quests/Reward/Dialog").IsActive(); }, 8));
    ASSERT_EQ(Get<HandsGrabber>().GrabbedPickup(), shotgun) << "the shotgun is in the hand";
    EXPECT_EQ(Label("Cases/Popup/Canvas/Plate/Title"), "Shotgun unlocked");
    Player::TakePicture("shift_15_the_shotgun_won");

    // Fired at the hostess, a step off.
    Actor& hostess = Guest("Hostess");
    int shots = 0;
    for (const Ref<RagdollHitReciever>& receiver : hostess.Owner().GetComponentsInChildren<RagdollHitReciever>())
        receiver->OnHit.Add([&](const HitParam& hit) { shots += hit.impactType == ImpactType::Gun; });
    // Again from beside her, once the gun is ready, should somebody have stepped between.
    for (int go = 0; go < 3 && shots == 0; ++go) {
        player.PlaceAt(Feet(hostess) + Vec3(-1.2f, 0, 0), 90);
        player.Wait(0.3f);
        player.LookAt(*hostess.Owner().Find("Body/**/Spine"));
        player.Wait(0.1f);
        player.LookAt(*hostess.Owner().Find("Body/**/Spine"));
        player.Press(Verb::Use);
        if (!player.WaitUntil([&] { return shots > 0; }, 1)) player.Wait(1);
    }
    EXPECT_GT(shots, 0) << "the hostess was hit";
    player.Wait(0.3f);
    Player::TakePicture("shift_16_shot_the_hostess");

    // The flame gun from the janitor's workbench, on the sailor at the bar.
    player.PlaceAt({9.9f, 0, -11.8f}, 90);
    SceneObject& flameGun = Player::Find("Props/Janitor/FlameGun1");
    player.LookAt(flameGun.Position() + Vec3(0, 0.04f, 0));
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    ASSERT_TRUE(
        player.WaitUntil([&] { return Get<HandsGrabber>().GrabbedPickup() == flameGun.GetComponent<Pickup>(); }, 1))
        << "the flame gun is in the hand";
    // The shot may have sent the crowd at the bar running: the jet follows him, and is tried again from beside him
    // should somebody run between.
    Actor& sailor = Guest("Sailor");
    const SceneObject& spine = *sailor.Owner().Find("Body/**/Spine");
    const auto alight = [&] { return sailor.GetModule<FireAffectModule>()->IsFireUp(); };
    for (int go = 0; go < 3 && !alight(); ++go) {
        player.PlaceAt(Feet(sailor) + Vec3(-2.5f, 0, 0), 90);
        player.Wait(0.3f);
        player.LookAt(spine);
        player.Hold(Verb::Hit);
        static_cast<void>(player.TrackUntil([&] { return spine.Position(); }, alight, 1));
        player.Release(Verb::Hit);
    }
    EXPECT_TRUE(alight()) << "the sailor is alight";
    player.Wait(0.6f);
    player.LookAt(*sailor.Owner().Find("Body/Hips"));
    Player::TakePicture("shift_17_the_sailor_alight");

    // The bin by the restroom's door burns as the club opens: the shop's extinguisher puts it out, and it pays. A
    // graffito in the crosshair would swap the extinguisher for the roller, so the restroom's is cleaned first.
    Player::Find("Graffiti/Restroom").SetActive(false);
    TrashFire& fire = *Player::Find("Props/Restroom/Bin1/Fire").GetComponent<TrashFire>();
    ASSERT_FALSE(fire.IsCleared());
    player.TakeFromShop("Extinguisher");
    ASSERT_EQ(Player::HeldType(), "Extinguisher");
    PutOut(player, fire, {-6.1f, 0, -8.9f});
    ASSERT_TRUE(fire.IsCleared()) << "the fire is out";
    EXPECT_TRUE(player.WaitUntil([] { return Get<IncomeLogic>().GetCount(IncomeType::FireExtinguishe) == 1; }, 1));
    player.Wait(0.3f);
    Player::TakePicture("shift_18_the_fire_out");

    // The drums by the stage's steps: every note struck as it reaches its pad beats the best of 1000.
    DrumsEvent& drums = *Player::Find("Stage/Drums/Event").GetComponent<DrumsEvent>();
    const DrumRhythmController& rhythm = *Player::Find("Stage/Drums/Event").GetComponent<DrumRhythmController>();
    player.PlaceAt({-3.0f, 0.4f, 4.3f}, 0);
    player.LookAt({-1.0f, 1.2f, 6});
    player.Wait(0.2f);
    player.LookAt(Player::Find("Stage/Drums/Button/Plate"));
    ASSERT_TRUE(player.WaitUntil(Orsway::IsRewardedShowing, 6)) << "the house card";
    ASSERT_TRUE(player.WaitUntil([&] { return drums.IsPlaying(); }, 8));
    constexpr std::array Pads{"Kick", "Snare", "TomLeft", "TomRight", "Crash"};
    for (int struck = 0; struck < 11; ++struck) {
        Ref<DrumNoteView> note;
        const auto arrived = [&] {
            for (SceneObject* child : Player::Find("Stage/Drums/Notes").Children()) {
                const Ref<DrumNoteView> view = child->GetComponent<DrumNoteView>();
                if (view->Active() && !view->Judged() &&
                    Distance(view->Position(), rhythm.HitPosition(view->LaneIndex())) <= 0.1f)
                    return (note = view), true;
            }
            return false;
        };
        ASSERT_TRUE(player.WaitUntil(arrived, 10)) << "note " << struck;
        player.Tap(fmt::format("Stage/Drums/Kit/{}", Pads[size_t(note->LaneIndex())]));
    }
    Player::TakePicture("shift_19_drums");
    ASSERT_TRUE(player.WaitUntil([&] { return !drums.IsPlaying(); }, 25));
    EXPECT_EQ(Get<SaveService>().GetDrumsHighScore(), 1200);
    // The next advertisement comes a while after the last.
    ASSERT_TRUE(player.WaitUntil([] { return Orsway::RewardedAvailable("event_dj"); }, 30));

    // The DJ desk: the knob that glows claims the request.
    DjBoothEvent& dj = *Player::Find("Stage/Dj/Event").GetComponent<DjBoothEvent>();
    const DjNoteController& requests = *Player::Find("Stage/Dj/Event").GetComponent<DjNoteController>();
    player.PlaceAt({7.3f, 0, 3.6f}, 0);
    // Looked at from off the button, and again should nothing come of it.
    bool housecard = false;
    for (int look = 0; look < 3 && !housecard; ++look) {
        player.LookAt({5, 1.2f, 3});
        player.Wait(0.5f);
        player.LookAt(Player::Find("Stage/Dj/Button/Plate"));
        housecard = player.WaitUntil(Orsway::IsRewardedShowing, 6);
    }
    ASSERT_TRUE(housecard) << "the house card";
    ASSERT_TRUE(player.WaitUntil([&] { return dj.IsPlaying(); }, 8));
    // Each request in the green is claimed by working the control that glows for it, there and back, so that a knob
    // turned to its end still moves; six of them beat the desk's best of 500, which leaving keeps.
    const auto control = [](DjControlType type) -> std::string_view {
        switch (type) {
            case DjControlType::Pitch: return "Mixer/Pitch";
            case DjControlType::Speed: return "Mixer/Speed";
            case DjControlType::ScratchLeft: return "LeftDeck/Platter";
            case DjControlType::ScratchRight: return "RightDeck/Platter";
            default: return {};
        }
    };
    while (requests.Score() <= 500) {
        DjControlType asked = DjControlType::None;
        ASSERT_TRUE(player.WaitUntil([&] { return (asked = requests.HighlightType()) != DjControlType::None; }, 10))
            << "a request at " << requests.Score();
        ASSERT_FALSE(control(asked).empty()) << "a request for " << static_cast<int>(asked);
        const int before = requests.Score();
        player.HoldFinger(Player::Find(fmt::format("Stage/DjDesk/{}", control(asked))));
        for (int moved = 0; moved < 60; moved += 10) player.MoveFinger({10, 0});
        for (int moved = 0; moved < 60; moved += 10) player.MoveFinger({-10, 0});
        player.LiftFinger();
        ASSERT_TRUE(player.WaitUntil([&] { return requests.Score() > before; }, 0.5f))
            << "the request for " << control(asked) << " at " << before;
    }
    const int djScore = requests.Score();
    Player::TakePicture("shift_20_dj_desk");
    player.Tap("Stage/Dj/Event/Panel/Exit");
    player.Wait(0.1f);
    player.Tap("ExitWarning/Card/Yes");
    EXPECT_TRUE(player.WaitUntil([&] { return !dj.IsPlaying(); }, 1));
    EXPECT_EQ(Get<SaveService>().GetDjHighScore(), djScore);
    player.Wait(1.5f);

    // The VIP room's show, from the stand by the sofa: a star held in the view with Use fills with confetti.
    VipPoleDanceBossEvent& show = *Player::Find("Minigames/Vip/Event").GetComponent<VipPoleDanceBossEvent>();
    VipTargetMinigame& stars = *Player::Find("Minigames/Vip/Event").GetComponent<VipTargetMinigame>();
    // One show in five the boss dances himself, drawn as it starts: tonight it is the dancer's.
    show.SetBossDancesChance(0);
    ASSERT_TRUE(player.WaitUntil([] { return Orsway::RewardedAvailable("event_vip_dance"); }, 30));
    player.PlaceAt({13.9f, 0, 5.4f}, 40);
    player.Wait(0.2f);
    player.LookAt(Player::Find("Minigames/Vip/Button/Plate"));
    ASSERT_TRUE(player.WaitUntil(Orsway::IsRewardedShowing, 6)) << "the house card";
    ASSERT_TRUE(player.WaitUntil([&] { return show.IsPlaying(); }, 8));
    ASSERT_TRUE(player.WaitUntil([&] { return stars.IsRunning(); }, 20)) << "the dancer reaches the pole";
    ASSERT_TRUE(player.WaitUntil([] { return !Get<CameraService>().IsBlending(); }, 3));
    Ref<VipMinigameTarget> star;
    ASSERT_TRUE(player.WaitUntil(
        [&] {
            for (const Ref<VipMinigameTarget>& target : stars.Targets())
                if (target->IsActive()) return (star = target), true;
            return false;
        },
        3));
    // A finger on the panel turns the view from the seat until the star is in its middle.
    const SceneObject& seat = Player::Find("Minigames/Vip/Camera");
    const Vec3 eye = FindComponent<PlayerCamera>()->Owner().Position();
    const Vec3 to = Normalized(star->Owner().Position() - eye);
    const Vec3 now = ToEuler(seat.LocalRotation());
    constexpr float DegreesPerPixel = 0.12f;
    float turn = std::atan2(to.x, to.z) * RadToDeg - now.y;
    turn -= 360 * std::floor((turn + 180) / 360);
    const float tilt = -std::asin(to.y) * RadToDeg - VipCameraRotator::NormalizeAngle(now.x);
    player.HoldFinger(Player::Find("Minigames/Vip/Event/Panel/Card"));
    player.DragFinger({turn / DegreesPerPixel, -tilt / DegreesPerPixel}, 0.3f);
    player.LiftFinger();
    player.Wait(0.05f);
    const int starsBefore = stars.Score();
    player.HoldFinger(Player::Find("Minigames/Vip/Event/Panel/Use"));
    EXPECT_TRUE(player.WaitUntil([&] { return stars.Score() > starsBefore; }, 2)) << "the star filled";
    player.Wait(0.2f);
    Player::TakePicture("shift_21_vip_show");
    player.LiftFinger();
    ASSERT_TRUE(player.WaitUntil([&] { return !stars.IsRunning(); }, 25)) << "the power runs out";
    EXPECT_TRUE(player.WaitUntil([] { return Get<SaveService>().GetVipMinigameHighScore() >= 1; }, 0.5f));
    ASSERT_TRUE(player.WaitUntil([] { return !Get<CameraService>().IsEventActive(); }, 20));

    // The steak from the keeper's pump, let go at the hatch over the shark's water: the shark comes for it.
    SceneObject& steak = Player::Find("Aquarium/Steak");
    player.PlaceAt({-11.9f, 0, 2.5f}, 200);
    player.Wait(0.3f);
    // The extinguisher is put down first.
    player.LookAt({-12.4f, 0, 2.5f});
    player.Press(Verb::Grab);
    player.Wait(0.3f);
    player.LookAt(steak);
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    ASSERT_TRUE(
        player.WaitUntil([&] { return Get<HandsGrabber>().GrabbedPickup() == steak.GetComponent<Pickup>(); }, 1))
        << "the steak is in the hand";
    // Thrown in through the hatch, towards the far end of the tank.
    player.PlaceAt({-11.5f, 0, 1.65f}, 180);
    player.Wait(0.3f);
    player.LookAt(Vec3(-11.4f, 2.2f, -1.5f));
    player.Wait(0.3f);
    player.Press(Verb::Throw);
    const AquariumZone& water = *Player::Find("Aquarium/Water").GetComponent<AquariumZone>();
    const DistanceCheckAgent& floating = *steak.GetComponent<DistanceCheckAgent>();
    // In the water, unless the shark, nosing up to the hatch just then, has it at once.
    EXPECT_TRUE(player.WaitUntil([&] { return !steak.IsActive() || water.Contains(floating); }, 2)) << "it fell in";
    player.LookAt(Vec3(-11.4f, 1.5f, -1));
    // The shark goes for it at once; it is eaten once the shark reaches it, which may take a while from where it is.
    const AquariumSharkTransition& mind = *Player::Find("Aquarium/SharkMind").GetComponent<AquariumSharkTransition>();
    EXPECT_TRUE(player.WaitUntil([&] { return !steak.IsActive() || mind.TargetPoint().Get() == &steak; }, 3))
        << "the shark went for it";
    static_cast<void>(player.WaitUntil([&] { return !steak.IsActive(); }, 20));
    Player::TakePicture("shift_22_the_shark_fed");
}

/// Another night of a player who has played a while, with the guests in: one mess of each family that the first two
/// nights left alone, found where the evening puts it and cleaned as a player cleans it.
TEST_F(Shift, AnotherNightThePlayerCleansUpAMessOfEveryKind) {
    OpenALaterNight();
    const auto paid = [](IncomeType type) { return Get<IncomeLogic>().GetCount(type); };

    // The tag by the janitor's door: Use brings the roller, and rows across it paint it over.
    Graffity& tag = *Player::Find("Graffiti/JanitorRoom/Tag1").GetComponent<Graffity>();
    const Vec3 tagAt = tag.Owner().Position();
    ASSERT_TRUE(tag.Owner().IsActive());
    PaintOver(player, tag);
    EXPECT_EQ(Player::HeldType(), "PaintRoller");
    EXPECT_TRUE(player.WaitUntil([&] { return paid(IncomeType::GraffityClean) == 1; }, 1.5f)) << "the tag is covered";
    player.LookAt(tagAt);
    player.Wait(0.3f);
    Player::TakePicture("shift_23_the_tag_painted_over");

    // The middle cabin's bowl: Use brings the brush, which scrubs it round and round.
    Toilet& toilet = *Player::Find("Club/Restroom/Toilet2").GetComponent<Toilet>();
    const Vec3 bowl = toilet.Owner().Find("Stain/Decal")->Position();
    toilet.ResetPooDirt();
    const int scrubbed = paid(IncomeType::DirtCleanPoop);
    player.PlaceAt(Flat(toilet.Owner().Position()) + Vec3(0, 0, 1.05f), 180);
    player.LookAt(bowl);
    player.Wait(0.2f);
    player.Hold(Verb::Use);
    const bool bowlClean = player.WaitUntil(
        [&, step = 0]() mutable {
            const float angle = float(step++) * 0.9f;
            player.LookAt(bowl + Vec3(std::cos(angle) * 0.06f, 0, std::sin(angle) * 0.04f));
            return toilet.IsCleaned();
        },
        6);
    player.Release(Verb::Use);
    EXPECT_EQ(Player::HeldType(), "ToiletBrush");
    EXPECT_TRUE(bowlClean) << "the bowl is scrubbed";
    EXPECT_TRUE(player.WaitUntil([&] { return paid(IncomeType::DirtCleanPoop) == scrubbed + 1; }, 2));
    Player::TakePicture("shift_24_the_bowl_scrubbed");

    // The pipe along the restroom's wall has lost a tube: it is taken up off the floor and pushed back into its joint.
    ToiletWaterSystem& pipe = *FindComponents<ToiletWaterSystem>().at(0);
    ASSERT_TRUE(pipe.WaterfallSocket()) << "a joint is open";
    const SceneObject& joint = pipe.WaterfallSocket()->socket->Owner();
    Ref<Pickup> tube;
    for (const Ref<ToiletTube>& loose : FindComponents<ToiletTube>()) {
        if (loose->GetSocketable()->IsAttached() || loose->Owner().GetComponent<ToiletTubeCrushed>()) continue;
        if (!tube || Distance(loose->Owner().Position(), joint.Position()) <
                         Distance(tube->Owner().Position(), joint.Position()))
            tube = loose->GetComponent<Pickup>();
    }
    ASSERT_TRUE(tube) << "the tube lies below its joint";
    player.PlaceAt(Flat(tube->Owner().Position()) + Vec3(-0.7f, 0, 0), 90);
    player.LookAt(tube->Owner());
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([&] { return tube->CheckIsGrabbed(); }, 1.5f)) << "the tube is in the hand";
    player.PlaceAt(Flat(joint.Position()) + Vec3(-0.75f, 0, 0), 90);
    player.LookAt(joint);
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    EXPECT_TRUE(player.WaitUntil([&] { return paid(IncomeType::WaterFlowSystemFix) == 1; }, 1)) << "the pipe is mended";
    EXPECT_EQ(pipe.WaterfallSocket(), nullptr);
    Player::TakePicture("shift_25_the_pipe_mended");

    // A poster by the way into the hall, torn down by its middle strip.
    Poster& poster = *Player::Find("Posters/Entrance/Poster3").GetComponent<Poster>();
    Get<PostersLogic>().SpawnPoster(poster);
    player.Wait(0.1f);
    TearOffTheWall(player, poster);
    EXPECT_EQ(paid(IncomeType::PosterRemove), 1);
    player.Wait(0.6f);
    Player::TakePicture("shift_26_the_poster_torn_down");
    // Let fall where the player stands.
    player.LookAt(player.Position() + Vec3(0, 0, 0.8f));
    player.Press(Verb::Grab);
    player.Wait(0.3f);

    // Gum on the bar's lip: the scraper that Use brings knocks it off at a stroke.
    ScrapperCleanablesContainer& gum = *Player::Find("Gum/Gums/BarLip1").GetComponent<ScrapperCleanablesContainer>();
    Get<ScrapperCleanblesManager>().GumCleanablesLogic()->SpawnGum(&gum, false);
    player.Wait(0.1f);
    StrokeOverTheBarsLip(player, gum);
    EXPECT_TRUE(player.WaitUntil([&] { return gum.IsFullyDisconnected(); }, 1)) << "one stroke";
    EXPECT_EQ(Player::HeldType(), "Scraper");
    EXPECT_EQ(paid(IncomeType::GumRemove), 1);
    player.Wait(0.6f);
    Player::TakePicture("shift_27_the_gum_scraped_off");

    // Chocolate smeared over the VIP room's sofa, off the same way.
    ScrapperCleanablesContainer& chocolate =
        *Player::Find("Gum/Chocolates/VipWest1").GetComponent<ScrapperCleanablesContainer>();
    Get<ScrapperCleanblesManager>().ChocolateCleanablesLogic()->SpawnGum(&chocolate, false);
    player.Wait(0.1f);
    const Vec3 chocolateAt = chocolate.Owner().Position();
    player.PlaceAt({chocolateAt.x + 1.4f, 0, chocolateAt.z - 0.3f}, 270);
    StrokeOver(player, chocolate);
    EXPECT_TRUE(player.WaitUntil([&] { return chocolate.IsFullyDisconnected(); }, 1)) << "one stroke";
    EXPECT_EQ(paid(IncomeType::ChocolateRemove), 1);
    player.Wait(0.6f);
    Player::TakePicture("shift_28_the_chocolate_scraped_off");

    // A cockroach on the kitchen's floor, taken in the hand and squeezed.
    Cockroach& cockroach = *Player::Find("Kitchen/Cockroach4/Cockroach").GetComponent<Cockroach>();
    Get<CockroachesLogic>().SpawnCockroach(cockroach, false);
    player.PlaceAt({11.6f, 0, -6.4f}, 0);
    player.LookAt(cockroach.Owner());
    player.Wait(1);
    cockroach.PathRepeater()->StopMoving();
    player.PlaceAt(Flat(cockroach.Owner().Position()) + Vec3(0, 0, -0.6f), 0);
    player.LookAt(cockroach.Owner());
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([&] { return cockroach.GetPickup()->IsInHand(); }, 1.5f)) << "it is in the hand";
    // Eyes up, so that Use squeezes it rather than going to whatever mess lies below.
    player.LookAt(player.Position() + Vec3(0, 3, 0.6f));
    player.Wait(0.3f);
    player.Hold(Verb::Use);
    player.Wait(0.6f);
    Player::TakePicture("shift_29_the_cockroach_squeezed");
    EXPECT_TRUE(player.WaitUntil([&] { return cockroach.IsKilled(); }, 1)) << "squeezed to death";
    player.Release(Verb::Use);
    EXPECT_EQ(paid(IncomeType::CockroachKill), 1);

    // A dirty plate in the kitchen, scrubbed with the sponge that Use brings.
    Ref<DirtyPlateController> plate;
    for (const Ref<DirtyPlateController>& each : Get<DirtyPlatesManager>().AllPlates()) {
        if (!each || each->CurrentState() != DirtyPlateController::PlateState::Dirty) continue;
        const bool covered =
            std::ranges::any_of(Get<DirtyPlatesManager>().AllPlates(), [&](const Ref<DirtyPlateController>& other) {
                const Vec3 a = each->Owner().Position(), b = other->Owner().Position();
                return other != each && FlatDistance(a, b) < 0.1f && b.y > a.y + 0.005f;
            });
        if (!covered) plate = each;
    }
    ASSERT_TRUE(plate) << "a dirty plate that the sponge can reach";
    StandBy(player, *plate);
    EXPECT_TRUE(ScrubClean(player, *plate, 8)) << "the sponge wipes it clean";
    EXPECT_EQ(paid(IncomeType::DirtyPlate), 1);
    Player::TakePicture("shift_30_the_plate_scrubbed");

    // A cup dropped by the bin, taken up and thrown in.
    TrashCan& bin = Get<TrashCan>();
    const Ref<PickupPoolingItem> cup = Get<PickupPooling>().TryGet(PickupTypes::Named("DroppedCup"));
    cup->Owner().SetPosition(bin.Owner().Position() + Vec3(0.3f, 0.05f, 1.1f));
    Get<TrashThrowSystem>().RegisterDroppedTrash(*cup);
    player.Wait(0.5f);
    player.PlaceAt(Flat(bin.Owner().Position()) + Vec3(0, 0, 0.9f), 180);
    const SceneObject& lid = bin.Owner().Find("Button") ? *bin.Owner().Find("Button") : bin.Owner();
    player.LookAt(lid);
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([&] { return bin.IsOpen(); }, 1)) << "the lid is up";
    for (int go = 0; go < 3 && cup->GetPickup()->IsGrabbable(); ++go) {
        player.PlaceAt(Flat(cup->Owner().Position()) + Vec3(0, 0, 0.7f), 180);
        player.LookAt(cup->Owner());
        player.Wait(0.2f);
        player.Press(Verb::Grab);
        ASSERT_TRUE(player.WaitUntil([&] { return cup->GetPickup()->CheckIsGrabbed(); }, 1.5f)) << "the cup in hand";
        player.PlaceAt(Flat(bin.Owner().Position()) + Vec3(0, 0, 1.2f), 180);
        player.LookAt(bin.Owner().Position() + Vec3(0, 0.3f, 0));
        player.Wait(0.3f);
        player.Press(Verb::Throw);
        player.Wait(1.5f);
    }
    EXPECT_EQ(paid(IncomeType::TrashRemove), 1) << "the cup is in the bin";
    Player::TakePicture("shift_31_the_cup_in_the_bin");
}

/// Another night of the same player, with the guests in: every gun from the janitor's workbench and from the cases that
/// the first nights left on the shelf, each taken up and tried on a guest of the evening.
TEST_F(Shift, AnotherNightThePlayerTriesEachGunOnAGuest) {
    OpenALaterNight();
    TryEach(player, {
                        {"Props/Janitor/Pistol1",
                         {"Sailor", "Iggy"},
                         "Body/**/Head",
                         {-3, 0, 0},
                         Verb::Use,
                         0,
                         IsDown,
                         "shift_32_the_pistol"},
                        {"Cases/FullClean/Reward",
                         {"Walt", "Iggy", "Rosa"},
                         "**/SpineBody",
                         {-1.6f, 0, 0},
                         Verb::Hit,
                         0.6f,
                         IsDown,
                         "shift_33_the_gravity_pistol"},
                        {"Props/Janitor/KreoGun1",
                         {"Hostess", "Rosa"},
                         "Body/**/Chest",
                         {-1.5f, 0, 0},
                         Verb::Use,
                         1.5f,
                         [](const Actor& guest) { return guest.GetModule<FreezModule>()->IsFullyFreezed(); },
                         "shift_34_the_freeze_ray"},
                        {"Props/Janitor/LaserPointer1",
                         {"Lawyer", "Rosa", "Hank"},
                         "Body/**/Chest",
                         {4, 0, 0.5f},
                         Verb::Use,
                         1,
                         [](const Actor& guest) { return Machine(guest).IsState(ActorStates::LaserPointerFollow); },
                         "shift_35_the_laser_pointer"},
                        {"Props/Janitor/LaserGun1",
                         {"Lawyer", "Rosa"},
                         "Body/**/Head",
                         {3, 0, 0},
                         Verb::Use,
                         1,
                         IsDown,
                         "shift_36_the_laser"},
                        {"Cases/Billiards/Reward",
                         {"Kev", "Iggy"},
                         "Body/**/Chest",
                         {-3, 0, 0},
                         Verb::Use,
                         0,
                         IsDown,
                         "shift_37_the_nail_gun"},
                        {"Cases/DancerKnockout/Reward",
                         {"Hank", "Rosa", "Iggy"},
                         "Body/**/Chest",
                         {-0.8f, 0, 0},
                         Verb::Use,
                         0,
                         [](const Actor& guest) { return guest.GetModule<ShockerModule>()->IsShocking(); },
                         "shift_38_the_shocker"},
                    });
}

/// And the gadgets: the frog from the shark's case, whose croak holds a guest in a trance; the money pack from the
/// bar's counter, whose bills a guest facing them cheers; the instant camera from the money's case, held on a guest for
/// a photograph; and the guard's gas spray.
TEST_F(Shift, AnotherNightThePlayerTriesEachGadgetOnAGuest) {
    OpenALaterNight();
    const Ref<Polaroid> camera = Player::Find("Cases/Money/Reward").GetComponent<Polaroid>();
    TryEach(player, {
                        {"Cases/Shark/Reward",
                         {"Hank", "Rosa", "Iggy"},
                         "Body/**/Chest",
                         {-2, 0, 0},
                         Verb::Hit,
                         1,
                         [](const Actor& guest) { return Machine(guest).IsState(ActorStates::Gyphno); },
                         "shift_45_the_frog"},
                        {.item = "Props/Hall/MoneyPack1",
                         .guests = {"Dora", "Rosa", "Iggy"},
                         .aimAt = "Body/**/Chest",
                         .from = {1.5f, 0, 0},
                         .verb = Verb::Use,
                         .hold = 1.5f,
                         .done = [](const Actor& guest) { return Machine(guest).IsState(ActorStates::MoneyReaction); },
                         .picture = "shift_46_the_money_pack",
                         .facing = true,
                         .takeAt = {6.4f, 0, -2.15f},
                         .takeHeading = 90},
                        {"Cases/Money/Reward",
                         {"Walt", "Hostess", "Rosa"},
                         "Body/**/Head",
                         {-1.8f, 0, 0},
                         Verb::Use,
                         1.2f,
                         [&](const Actor&) { return camera->IsCapturing() || camera->IsPhotoReady(); },
                         "shift_47_the_instant_camera"},
                        {.item = "Props/GuardPost/GasSpray1",
                         .guests = {"Hostess", "Rosa"},
                         .aimAt = "Body/**/Head",
                         .from = {-1.5f, 0, 0},
                         .verb = Verb::Hit,
                         .hold = 2,
                         .done = [](const Actor& guest) { return Machine(guest).IsState(ActorStates::GassReaction); },
                         .picture = "shift_48_the_gas_spray",
                         .takeAt = {-0.3f, 0, -10.6f},
                         .takeHeading = 270},
                    });
}

/// A later night still, with every job of the barman's but his last done and the guests in: his last job, and none
/// after it; the band on the stage; a best at the bowling; five balls down at billiards; and the shark, which
/// bites the hand that holds out its steak, taken by the head and hauled out through its hatch.
TEST_F(Shift, ALaterNightTheBarmansLastJobTheBandABestAtBowlingTheBilliardsAndTheShark) {
    Quit();
    std::string done;
    for (std::string_view job : {"bar_glasses", "bar_sick", "bar_empties", "bar_party", "bar_rowdy", "bar_graffiti",
                                 "bring_cake", "bar_brawl", "bar_brawl_mop", "bar_dishes", "bar_restroom", "bar_fires",
                                 "bar_rubbish", "bar_posters", "bar_cockroaches", "bar_crumbs"})
        done += fmt::format(R"({}"{}")", done.empty() ? "" : ", ", job);
    std::ofstream(DataFolder() / "save_data.json") << fmt::format(
        R"({{"CompletedQuests": {{"boss": ["tutorial_mop", "tutorial_trash", "tutorial_cash_out",)"
        R"( "__container_completion__"], "bar": [{}]}}, "UnlockedDoors": ["janitor"], "CurrentDay": 9}})",
        done);
    Restart();
    player = Open(InputMode::Touch);
    player.Wait(0.5f);

    // The shark: the steak from the keeper's pump held out in the hatch, where the shark bites the hand that holds
    // it; then it is taken by the head and hauled out through the flaps. The boss, who comes to nag a player who
    // stands about, is out for the night, for he would walk into its jaws in the keeper's nook.
    Guest("Owner/Boss").Owner().SetActive(false);
    Shark& shark = *Player::Find("Aquarium/Shark").GetComponent<Shark>();
    const SharkHandBiteHandler& bite = *Player::Find("Aquarium/Shark").GetComponent<SharkHandBiteHandler>();
    const AquariumSharkTransition& mind = *Player::Find("Aquarium/SharkMind").GetComponent<AquariumSharkTransition>();
    SceneObject& steak = Player::Find("Aquarium/Steak");
    player.PlaceAt({-11.9f, 0, 2.5f}, 200);
    player.Wait(0.3f);
    player.LookAt(steak);
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([&] { return Get<HandsGrabber>().IsGrabbed(); }, 1)) << "the steak in the hand";
    player.PlaceAt({-11.5f, 0, 1.65f}, 180);
    player.Wait(0.3f);
    player.LookAt(Vec3(-11.5f, 1.3f, 0.9f));
    ASSERT_TRUE(player.WaitUntil([&] { return bite.IsBiting(); }, 120)) << "the shark comes by the hatch";
    player.Wait(0.5f);
    Player::TakePicture("shift_39_the_shark_bites");
    player.LookAt(shark.Owner().Position());
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([&] { return shark.IsGrabbed(); }, 1)) << "the shark is in the hand";
    player.Steer({0, -1});
    const bool hauled = player.WaitUntil([&] { return mind.IsSharkOutsideAquarium(); }, 2.5f);
    player.Steer({});
    EXPECT_TRUE(hauled) << "hauled out of the water";
    player.Wait(0.5f);
    Player::TakePicture("shift_40_the_shark_hauled_out");
    // Let go looking up over it, for a press with a part of it under the crosshair takes that part instead, and
    // higher again should one still hang in the view; it finds its way back into the water by itself.
    for (int go = 0; go < 3 && shark.IsGrabbed(); ++go) {
        player.LookAt(player.EyePosition() + Vec3(0, 1 + float(go), -0.3f));
        player.Wait(0.1f);
        player.Press(Verb::Grab);
        static_cast<void>(player.WaitUntil([&] { return !shark.IsGrabbed(); }, 1));
    }
    const AquariumZone& tank = *Player::Find("Aquarium/Water").GetComponent<AquariumZone>();
    EXPECT_TRUE(player.WaitUntil([&] { return !shark.IsGrabbed() && tank.IsContainShark(); }, 5))
        << "back in the water";

    // The barman's last job: gum that he brings out for it, scraped off. Whatever gum the evening shows is gone
    // already, so that the job has to bring out its own.
    for (const Ref<ScrapperCleanablesContainer>& patch :
         Get<ScrapperCleanblesManager>().GumCleanablesLogic()->ScContainers()) {
        if (patch->Owner().IsActive()) patch->DisconnectAll();
    }
    constexpr Vec3 AtTheBar{6.0f, 0, -0.8f};
    player.PlaceAt({5.2f, 0, -3.6f}, 0);
    ASSERT_TRUE(player.WalkNear(AtTheBar, 0.3f));
    ASSERT_TRUE(player.WaitUntil([] { return IsRunning("bar_gum"); }, 20)) << "the barman's last job never began";
    const Ref<ScrapperCleanablesContainer> gum =
        Player::Find("Guests/Barman/Giver/Gum/Scrape").GetComponent<CleanScrapperCleanableTask>()->TargetGum();
    ASSERT_TRUE(gum && gum->Owner().IsActive()) << "brought out";
    const Vec3 gumAt = gum->Owner().Position();
    const Vec3 out = gum->Owner().Up();
    player.PlaceAt({gumAt.x + out.x * 1.2f, 0, gumAt.z + out.z * 1.2f});
    player.LookAt(gumAt);
    player.Wait(0.3f);
    player.Hold(Verb::Use);
    player.Wait(0.4f);
    player.Release(Verb::Use);
    ASSERT_TRUE(player.WaitUntil([] { return !IsRunning("bar_gum"); }, 3)) << "scraped off";
    Player::TakePicture("shift_41_the_barmans_last_job");
    Collect();
    // That was the last of them: nobody calls the player over again.
    player.Wait(3);
    EXPECT_FALSE(Get<QuestSystem>().CurrentQuest());
    EXPECT_FALSE(Get<QuestSystem>().CurrentComeToContainer()) << "a new job is waiting";
    EXPECT_TRUE(Get<SaveService>().IsQuestComplete("bar", "bar_gum"));

    // The band on the stage: the DJ's songs, the drummer beating along to them and the singer at the microphone.
    const DJDesk& desk = Get<DJDesk>();
    const auto& drummer = *Player::Find("Guests/Drummer").GetComponentInChildren<IdleDrummerState>();
    const auto& singer = *Player::Find("Guests/Singer").GetComponentInChildren<ActorSingerIdleState>();
    player.PlaceAt({0, 0, 1.5f}, 0);
    EXPECT_TRUE(
        player.WaitUntil([&] { return desk.IsPlaying() && drummer.IsDrumming() && singer.IsHoldingMicrophone(); }, 10))
        << "the band plays";
    player.LookAt(Player::Find("Stage/DrumKit").Position() + Vec3(0, 0.5f, 0));
    player.Wait(0.3f);
    Player::TakePicture("shift_42_the_band");

    // The bowling lane in the games room: ten hard throws, each as the arrow points down the lane, beat its best.
    BowlingEvent& bowling = *Player::Find("Bowling/Event").GetComponent<BowlingEvent>();
    const BowlingAimArrow& arrow = *Player::Find("Bowling/Event").GetComponent<BowlingAimArrow>();
    const BowlingBall& ball = *Player::Find("Bowling/Ball1").GetComponent<BowlingBall>();
    player.PlaceAt({-10.4f, 0, 14.4f}, 315);
    player.LookAt(Player::Find("Bowling/Button/Plate"));
    ASSERT_TRUE(player.WaitUntil(Orsway::IsRewardedShowing, 6)) << "the house card";
    ASSERT_TRUE(player.WaitUntil([&] { return bowling.IsPlaying(); }, 8));
    for (int throwsLeft = 9; throwsLeft >= 0; --throwsLeft) {
        ASSERT_TRUE(player.WaitUntil([&] { return bowling.IsWaitingForThrow() && arrow.IsSweeping(); }, 12));
        float last = arrow.Angle();
        ASSERT_TRUE(player.WaitUntil(
            [&] {
                const float now = arrow.Angle();
                const float lead = now + (now - last);
                last = now;
                return std::abs(lead) < 1.5f;
            },
            4))
            << "the arrow never pointed down the lane";
        player.HoldFinger(Player::Find("Bowling/Event/Panel/Throw"));
        ASSERT_TRUE(player.WaitUntil([&] { return bowling.Charge() >= 0.8f; }, 3));
        player.LiftFinger();
        ASSERT_TRUE(player.WaitUntil([&] { return ball.IsTurbo(); }, 1)) << "a hard throw goes turbo";
        ASSERT_TRUE(player.WaitUntil(
            [&] { return Label("Bowling/Event/Panel/Card/Throws") == fmt::format("Throws: {}", throwsLeft); }, 12));
    }
    ASSERT_TRUE(player.WaitUntil([&] { return bowling.LaneText().starts_with("NEW HIGHSCORE!"); }, 8));
    Player::TakePicture("shift_43_bowling_best");
    ASSERT_TRUE(player.WaitUntil([&] { return !bowling.IsPlaying(); }, 5));
    EXPECT_GT(Get<SaveService>().GetBowlingHighScore(), 30);
    // It meets the goal of the lane's own case: its card is let go by.
    const auto letTheCaseGo = [&] {
        if (!player.WaitUntil([] { return Player::Find("Quests/Reward/Dialog").IsActive(); }, 2)) return true;
        player.Wait(0.5f);
        player.Tap(Player::Find("Quests/Reward/Dialog/Card/NoThanks"));
        return player.WaitUntil([] { return !Player::Find("Quests/Reward/Dialog").IsActive(); }, 2);
    };
    ASSERT_TRUE(letTheCaseGo());
    ASSERT_TRUE(player.WaitUntil(
        [] { return !Get<CameraService>().IsEventActive() && !Get<CameraService>().IsBlending(); }, 5));
    ASSERT_TRUE(player.WaitUntil([] { return Orsway::RewardedAvailable("event_billiard"); }, 30));

    // Billiards at the table by the games room's south wall, to the goal of its case: five balls down in a game. Four
    // are in the pockets already as a set-up, and the fifth lies by the north-east pocket; the player lines up the cue
    // ball behind it, through it into the pocket, and shoots.
    BilliardEvent& billiards = *Player::Find("Billiards/Event").GetComponent<BilliardEvent>();
    const BilliardAimController& cue =
        *Player::Find("Billiards/Event/Panel/Drag").GetComponent<BilliardAimController>();
    BilliardLogic& table = Get<BilliardLogic>();
    BilliardBall& cueBall = *Player::Find("Billiards/Table/Balls/CueBall").GetComponent<BilliardBall>();
    // Kept in the crosshair, should the player be jostled meanwhile; the tag on the wall behind the stand is painted
    // over already, for the crosshair would find it past the stand's edge.
    Player::Find("Graffiti/GamesRoom").SetActive(false);
    const SceneObject& plate = Player::Find("Billiards/Button/Plate");
    // From beside the stand too, should a guest stand before it: the billiardist, sent off his table, may linger
    // there.
    bool housecard = false;
    for (const Vec3& spot : {Vec3(-2.4f, 0, 9.9f), Vec3(-1.6f, 0, 9.7f), Vec3(-3.1f, 0, 9.6f)}) {
        if (housecard) break;
        player.PlaceAt(spot, 180);
        housecard = player.TrackUntil([&] { return plate.Position(); }, Orsway::IsRewardedShowing, 6);
    }
    ASSERT_TRUE(housecard) << "the house card";
    ASSERT_TRUE(player.WaitUntil([&] { return billiards.IsPlaying(); }, 8));
    ASSERT_TRUE(player.WaitUntil([&] { return cue.IsArmed(); }, 2));
    player.Wait(0.5f);
    const std::vector<Ref<BilliardBall>>& balls = table.ScoreableBalls();
    ASSERT_EQ(balls.size(), 15u);
    const Vec3 table0 = Player::Find("Billiards/Table").Position();
    for (size_t k = 0; k < 4; ++k) {
        const Vec3 spread(k % 2 ? 0.045f : -0.045f, 0, k / 2 ? 0.045f : -0.045f);
        balls[k]->Rigidbody()->Teleport({table0 + Vec3(-0.73f, 0.81f, -1.335f) + spread, IdentityRotation});
    }
    player.Wait(0.3f);
    ASSERT_TRUE(player.WaitUntil([&] { return table.PocketedTotal() == 4; }, 2)) << "four down";
    BilliardBall& fifth = *balls[4];
    const Vec3 fifthAt = table0 + Vec3(0.5f, 0.8625f, 1.1f);
    fifth.Rigidbody()->Teleport({fifthAt, IdentityRotation});
    const Vec3 pocket = table0 + Vec3(0.685f, 0.8625f, 1.285f);
    const Vec3 behind = fifthAt - Normalized(Flat(pocket - fifthAt)) * 0.3f;
    cueBall.Rigidbody()->Teleport({WithY(behind, cueBall.StartPosition().y), IdentityRotation});
    player.Wait(0.3f);
    // A drag across the table's view turns the aim onto the line through the fifth ball.
    const Vec3 line = Flat(pocket - cueBall.Owner().Position());
    float turn = std::atan2(line.x, line.z) * RadToDeg - cue.YawDegrees();
    turn -= 360 * std::floor((turn + 180) / 360);
    player.HoldFinger(Player::Find("Billiards/Event/Panel/Drag"));
    player.DragFinger(
        {turn / Assets::Load<BilliardAimConfig>("config/minigames/billiard_aim")->DragSensitivityDegPerPx(), 0}, 0.3f);
    player.LiftFinger();
    player.Wait(0.1f);
    player.HoldFinger(Player::Find("Billiards/Event/Panel/Shoot"));
    player.Wait(0.4f);
    player.LiftFinger();
    ASSERT_TRUE(player.WaitUntil([&] { return fifth.IsScored(); }, 4)) << "the fifth ball drops";
    Player::TakePicture("shift_44_the_fifth_ball");
    // Out of the game, and its case's card, let go by.
    ASSERT_TRUE(player.WaitUntil([&] { return cue.IsArmed(); }, 8)) << "the next shot";
    player.Tap("Billiards/Event/Panel/Exit");
    player.Wait(0.1f);
    player.Tap("ExitWarning/Card/Yes");
    ASSERT_TRUE(player.WaitUntil([&] { return !billiards.IsPlaying(); }, 2));
    ASSERT_TRUE(player.WaitUntil([] { return Player::Find("Quests/Reward/Dialog").IsActive(); }, 3));
    EXPECT_EQ(Label("Quests/Reward/Dialog/Card/Description"), "Pot five balls in one game");
    ASSERT_TRUE(letTheCaseGo());
    ASSERT_TRUE(player.WaitUntil([] { return !Get<CameraService>().IsEventActive(); }, 5));
}

}  // namespace
}  // namespace fernwick::test
